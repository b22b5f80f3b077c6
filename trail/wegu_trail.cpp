// wegu-trail: runs programs of PPS files without the window, writes the trail
// picture that the arena view draws, tells which step hit the wall, compares
// each trail with a reference and writes one report page for the whole call.
#include "program/program_table.h"
#include "sim/motion.h"
#include "trail/class_report.h"
#include "trail/console_text.h"
#include "trail/image_file.h"
#include "trail/report_pictures.h"
#include "trail/trail_compare.h"
#include "trail/trail_files.h"
#include "trail/trail_report.h"
#include "trail/trail_run.h"
#include <algorithm>
#include <math.h>
#include <objbase.h>
#include <map>
#include <set>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <windows.h>

static const char usage[] =
    "usage: wegu-trail [options] FILE.pps...\n"
    "Runs programs of Wegu program files as the window runs them, prints one line\n"
    "per run and writes its trail picture, FILE-N.png for program N. A folder\n"
    "stands for its PPS files, and a name with * or ? for the files it matches.\n"
    "Dropped onto or double-clicked (a console window of its own, no options),\n"
    "it asks for the class folder and the solution, writes the report into a\n"
    "new folder and opens it in the browser.\n"
    "  --program N          run program N, 0 to 9 (default 0)\n"
    "  --all                run all ten programs\n"
    "  --marker S           end each run after step S, 0 to 19 (default: none)\n"
    "  --zoom X,Y           also write the zoom view around the world point X,Y,\n"
    "                       each -60 to 60 (FILE-N-zoom.png; default: none)\n"
    "  --bmp                also write BMP pictures (default: PNG only)\n"
    "  --csv                print the pose after every tick as CSV on standard\n"
    "                       output; the one-line reports then go to the error\n"
    "                       output\n"
    "  --max-ticks N        stop a run after N ticks, 1 to 1000000000\n"
    "                       (default 1000000)\n"
    "  --out DIR            write the pictures into DIR, made with its parents\n"
    "                       when missing (default: beside each file)\n"
    "  --compare REF.pps    compare each run with the same program of REF, the\n"
    "                       solution, run the same way (default: no comparison)\n"
    "  --compare-program N  compare with program N of REF instead, 0 to 9\n"
    "  --tolerance T        world units, 0 or more, that two trails may lie apart\n"
    "                       and still be close (default 1.0)\n"
    "  --report FILE.html   write one page with every run and its picture; the\n"
    "                       pictures go beside it (so not with --out)\n"
    "  -h, --help           print this and exit\n"
    "A comparison answers \"same trail\" (every point equal), \"close\" (no point\n"
    "farther than T from the other trail), \"parts at tick N, in step S\" (the\n"
    "first tick a robot is farther than T from the other trail, and the run's\n"
    "step then) or \"empty\" (the run does not move). Then come two figures: how\n"
    "far apart the end points are, and the farthest any point of one trail lies\n"
    "from the other trail (the line through the start and the position after\n"
    "every tick). A point counts its distance from the nearest point anywhere\n"
    "along the other trail, not from where the other robot was at that tick, so\n"
    "the second can be the smaller: a run that stops short on the solution's\n"
    "line ends far from its end point, yet lies on its trail.\n"
    "Files are named without their folder, unless two share a name.\n"
    "Exit status: 0 when every file was read and every picture written, 1 when\n"
    "a file was refused, a folder or name with * or ? matched none, or a\n"
    "picture or the page was not written (a reference that cannot be read stops\n"
    "the call, and nothing is written), 2 for a usage error.\n";

struct Options {
    bool run[10] = {true};  // the programs to run; program 0 by default
    int marker = -1, referenceProgram = -1;
    bool zoom = false, bmp = false, csv = false;
    float zx = 0, zy = 0;
    long long maxTicks = 1000000;
    double tolerance = 1.0;
    std::string out, reference, report;
};

static bool Whole(const char *text, long long lo, long long hi, long long &value)
{
    char *end;
    value = strtoll(text, &end, 10);
    return *text && !*end && value >= lo && value <= hi;
}

static bool Number(const char *text, double lo, double hi, double &value)
{
    char *end;
    value = strtod(text, &end);
    return *text && !*end && value >= lo && value <= hi;
}

static bool Point(const char *text, float &x, float &y)
{
    const char *comma = strchr(text, ',');
    double a, b;
    if (!comma || !Number(comma + 1, -60, 60, b))
        return false;
    std::string first(text, comma);
    if (!Number(first.c_str(), -60, 60, a))
        return false;
    x = (float)a;
    y = (float)b;
    return true;
}

// Why the last file operation, on the file or folder named, failed, in words.
static std::string Reason(const std::string &name)
{
    DWORD error = GetLastError();
    char text[pathSize + 256];
    DescribeFileError(text, sizeof text, name.c_str());
    if (!text[0])
        snprintf(text, sizeof text, "error 0x%08lx", error);
    return text;
}

// Makes the folder and its parents; false with the reason in GetLastError.
static bool MakeFolder(const std::string &folder)
{
    DWORD error = 0;
    for (size_t at = 0; at != std::string::npos;) {
        at = folder.find_first_of("\\/", at + 1);
        if (!CreateDirectoryA(folder.substr(0, at).c_str(), NULL))
            error = GetLastError();
    }
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    SetLastError(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);  // a file of that name
    return false;
}

static size_t NameStart(const std::string &path)
{
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? 0 : slash + 1;
}

// The pictures' names, without "-N.png": the file's name without ".pps",
// followed by _2, _3... when an earlier file of this call has that name in
// the same folder.
static std::string PictureStem(const std::string &folder, const std::string &file,
                               std::set<std::string> &taken)
{
    std::string name = file.substr(NameStart(file));
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    std::string stem = name;
    for (int n = 2;; n++) {
        std::string key = folder + stem;
        CharLowerA(&key[0]);
        if (taken.insert(key).second)
            return stem;
        stem = name + "_" + std::to_string(n);
    }
}

static int Usage(const std::string &option, const char *accepts, const char *given)
{
    PrintText(stderr, "wegu-trail: %s takes %s%s%s%s\n(wegu-trail --help lists the options)\n",
              option.c_str(), accepts, given ? ", not \"" : ", and nothing follows it",
              given ? given : "", given ? "\"" : "");
    return 2;
}

static int Misuse(const std::string &text)
{
    PrintText(stderr, "wegu-trail: %s\n(wegu-trail --help lists the options)\n", text.c_str());
    return 2;
}

// Reads the options and the file names; 0 when they are all right, -1 when
// the help was asked for (and printed), otherwise the exit status (the
// problem already told).
static int ReadOptions(int argc, char **argv, Options &o, std::vector<std::string> &files)
{
    bool tolerance = false, referenceProgram = false;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : NULL;
        long long whole;
        if (a == "-h" || a == "--help") {
            fputs(usage, stdout);
            return -1;
        } else if (a == "--all") {
            std::fill(o.run, o.run + 10, true);
        } else if (a == "--bmp") {
            o.bmp = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--program") {
            if (!value || !Whole(value, 0, 9, whole))
                return Usage(a, "0 to 9", value);
            std::fill(o.run, o.run + 10, false);
            o.run[whole] = true;
            i++;
        } else if (a == "--marker") {
            if (!value || !Whole(value, 0, 19, whole))
                return Usage(a, "a step, 0 to 19", value);
            o.marker = (int)whole;
            i++;
        } else if (a == "--zoom") {
            if (!value || !Point(value, o.zx, o.zy))
                return Usage(a, "X,Y inside the arena, each -60 to 60", value);
            o.zoom = true;
            i++;
        } else if (a == "--max-ticks") {
            if (!value || !Whole(value, 1, 1000000000, whole))
                return Usage(a, "1 to 1000000000", value);
            o.maxTicks = whole;
            i++;
        } else if (a == "--tolerance") {
            if (!value || !Number(value, 0, HUGE_VAL, o.tolerance))
                return Usage(a, "world units, 0 or more", value);
            tolerance = true;
            i++;
        } else if (a == "--compare-program") {
            if (!value || !Whole(value, 0, 9, whole))
                return Usage(a, "0 to 9", value);
            o.referenceProgram = (int)whole;
            referenceProgram = true;
            i++;
        } else if (a == "--out" || a == "--compare" || a == "--report") {
            if (!value || !*value)
                return Usage(a,
                             a == "--out"      ? "a folder"
                             : a == "--report" ? "a file name"
                                               : "a PPS file",
                             value);
            (a == "--out" ? o.out : a == "--compare" ? o.reference : o.report) = value;
            i++;
        } else if (a.size() > 1 && a[0] == '-') {
            return Misuse("there is no option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (o.reference.empty() && (tolerance || referenceProgram))
        return Misuse(tolerance ? "--tolerance needs --compare REF.pps"
                                : "--compare-program needs --compare REF.pps");
    if (!o.report.empty() && !o.out.empty())
        return Misuse("--report puts the pictures beside the page: leave out --out");
    if (files.empty())
        return Misuse("no PPS file given");
    return 0;
}

// A step as a run went through it.
struct StepRun {
    long long first;  // the tick that began it
    int step;
    bool moves;       // a motion tick of it moved the robot
};

// A run, its trail (the start and the position after every motion tick) and
// the steps it went through, in order.
struct Course {
    TrailRun run;
    Trail trail;
    std::vector<StepRun> steps;
};

// Runs a program of the table, printing its CSV rows when csv is set.
static Course Run(const Options &o, bool csv, const std::string &file, int program)
{
    Course c;
    c.trail.assign(1, TrailPoint{0, 0, 0});
    c.steps.assign(1, StepRun{0, 0, false});
    // A name with a comma in it is quoted, so that it stays one field.
    std::string field = file.find(',') == std::string::npos ? file : '"' + file + '"';
    c.run = RunTrail(program, o.marker, o.maxTicks, [&](long long tick, bool motion) {
        if (csv)
            PrintText(stdout, "%s,%d,%lld,%d,%.6f,%.6f,%.7f\n", field.c_str(), program, tick,
                      currentStep, posX, posY, heading);
        if (currentStep != c.steps.back().step)
            c.steps.push_back(StepRun{tick, currentStep, false});
        if (motion) {
            c.trail.push_back(TrailPoint{tick, posX, posY});
            c.steps.back().moves = true;
        }
    });
    return c;
}

// Compares a run with the reference's and says where the run stood when
// they parted.
static TrailComparison Compare(const Course &run, const Course &reference, double tolerance)
{
    TrailComparison c = CompareTrails(run.trail, reference.trail, tolerance);
    c.emptyRun = run.trail.size() == 1;
    if (c.partTick < 0)
        return c;
    auto at = std::upper_bound(run.steps.begin(), run.steps.end(), c.partTick,
                               [](long long tick, const StepRun &s) { return tick < s.first; });
    c.partStep = std::prev(at)->step;
    for (auto s = run.steps.begin(); s != at; s++)
        if (s->moves)
            c.lastMovingStep = s->step;
    c.stopped = run.trail.back().tick < c.partTick;
    c.referenceEnd = reference.run.cutOff ? -1 : reference.run.ticks;
    return c;
}

// What one call writes into and compares with.
struct Call {
    Options o;
    std::string folder;  // for the pictures: --out or the page's; empty: beside each file
    Course reference[10];  // the reference's runs that the call compares with
    std::set<std::string> taken;  // the pictures' stems, for PictureStem
    std::map<std::string, std::string> names;  // each file's name as shown, by its path
    std::string classFolder;  // the folder that holds every file; empty: none does
    std::vector<ReportRow> rows;
    int failures = 0;
};

// Makes the folder of --out or of the page, when there is one.
static bool MakePictureFolder(Call &c)
{
    const Options &o = c.o;
    c.folder = o.report.empty() ? o.out : o.report.substr(0, NameStart(o.report));
    if (!c.folder.empty() && c.folder.find_last_of("\\/") == c.folder.size() - 1)
        c.folder.pop_back();
    if (c.folder.empty() || MakeFolder(c.folder))
        return true;
    PrintText(stderr, "wegu-trail: cannot make the folder %s: %s\n", c.folder.c_str(),
              Reason(c.folder.substr(NameStart(c.folder))).c_str());
    return false;
}

// Runs the reference's programs that the call compares with, before the
// files replace the table.
static bool RunReference(Call &c)
{
    const Options &o = c.o;
    if (o.reference.empty())
        return true;
    if (!ReadProgramFile(o.reference.c_str())) {
        std::string name = o.reference.substr(NameStart(o.reference));
        PrintText(stderr, "wegu-trail: cannot read the reference %s: %s\n", name.c_str(),
                  Reason(name).c_str());
        return false;
    }
    for (int p = 0; p < 10; p++)
        if (o.referenceProgram < 0 ? o.run[p] : p == o.referenceProgram)
            c.reference[p] = Run(o, false, o.reference, p);
    return true;
}

// Writes pixels as folder + name + ".png", and with bmp as ".bmp" too.
// Returns the PNG's name, empty when it was not written; failure gets the
// reason of each picture not written.
static std::string WritePicture(const std::string &folder, const std::string &name,
                                const std::vector<uint32_t> &pixels, int width, int height,
                                bool bmp, std::string &failure)
{
    std::string written;
    for (int png = 1; png >= (bmp ? 0 : 1); png--) {
        std::string file = name + (png ? ".png" : ".bmp");
        std::string path = folder + file;
        if (SavePicture(path.c_str(), pixels, width, height, png)) {
            written = png ? file : written;
            continue;
        }
        std::string line = "cannot write " + path + ": " + Reason(file);
        PrintText(stderr, "wegu-trail: %s\n", line.c_str());
        failure += (failure.empty() ? "" : " ") + line;
    }
    return written;
}

// The pictures of the run that the view holds now: the normal view (over the
// reference's trail when comparing), with --zoom the zoom view, and for the
// page the small picture of the normal view.
static void WriteRowPictures(const Call &c, const std::string &folder, const std::string &name,
                             const Trail *reference, ReportRow &row)
{
    const Options &o = c.o;
    int width, height;
    std::vector<uint32_t> picture = TrailPicture(false, 0, 0, width, height);
    if (reference)
        DrawReferenceUnder(picture, width, *reference);
    row.pictureFailure.clear();
    row.picture = WritePicture(folder, name, picture, width, height, o.bmp, row.pictureFailure);
    row.zoomPicture.clear();
    if (o.zoom) {
        std::vector<uint32_t> zoom = TrailPicture(true, o.zx, o.zy, width, height);
        row.zoomPicture =
            WritePicture(folder, name + "-zoom", zoom, width, height, o.bmp, row.pictureFailure);
    }
    row.smallPicture.clear();
    if (!o.report.empty()) {
        int smallWidth, smallHeight;
        std::vector<uint32_t> small = SmallPicture(picture, width, height, smallWidth, smallHeight);
        row.smallPicture = WritePicture(folder, name + "-small", small, smallWidth, smallHeight,
                                        false, row.pictureFailure);
    }
}

// "solution.pps program 0: parts at tick 121, in step 2 (end points 84.853
// apart, farthest point 60.811 from the other trail)", the figures left out
// for the same trail.
static std::string ComparisonText(const ReportRow &row, const std::string &reference,
                                  int referenceProgram)
{
    std::string text = reference + " program " + std::to_string(referenceProgram) + ": " +
                       VerdictText(row.comparison);
    if (VerdictOf(row.comparison) != SAME_TRAIL)
        text += " (" + DistanceText(row.comparison) + ")";
    return text;
}

static void PrintRun(FILE *lines, const Options &o, const ReportRow &row,
                     const std::string &reference, int referenceProgram)
{
    PrintText(lines, "%s: program %d: %lld ticks%s, x=%.3f, y=%.3f, heading=%.7f, ",
              row.file.c_str(), row.program, row.run.ticks,
              row.run.cutOff ? " (stopped at the tick limit)" : "", row.run.x, row.run.y,
              row.run.heading);
    if (row.run.collisionTick < 0)
        PrintText(lines, "no collision");
    else
        PrintText(lines, "collision at step %d, tick %lld", row.run.collisionStep,
                  row.run.collisionTick);
    if (!o.reference.empty())
        PrintText(lines, ", against %s",
                  ComparisonText(row, reference, referenceProgram).c_str());
    if (row.otherWork)
        PrintText(lines, "; %s", OtherWorkText(row.program, row.otherWork).c_str());
    PrintText(lines, "\n");
}

// The programs of the table that are not empty, bit p for program p.
static unsigned ProgramsWithWork()
{
    unsigned work = 0;
    for (int p = 0; p < 10; p++)
        for (const ProgramStep &s : programs[p])
            work |= (s.left != 0 || s.right != 0) << p;
    return work;
}

// Reads a file and runs, reports, compares and pictures each of the call's
// programs of it.
static void ReportFile(Call &c, const std::string &file)
{
    const Options &o = c.o;
    ReportRow row = {};
    row.file = c.names[file];
    if (!ReadProgramFile(file.c_str())) {
        row.refusal = Reason(file.substr(NameStart(file)));
        PrintText(stderr, "wegu-trail: cannot read %s: %s\n", row.file.c_str(),
                  row.refusal.c_str());
        c.rows.push_back(row);
        c.failures++;
        return;
    }
    std::string folder = o.report.empty() && o.out.empty() ? file.substr(0, NameStart(file))
                         : c.folder.empty()                ? ""
                                                           : c.folder + "\\";
    std::string stem = PictureStem(folder, file, c.taken);
    std::string reference = o.reference.substr(NameStart(o.reference));
    unsigned work = ProgramsWithWork();
    for (int p = 0; p < 10; p++) {
        if (!o.run[p])
            continue;
        Course run = Run(o, o.csv, file, p);
        row.program = p;
        row.run = run.run;
        row.otherWork = work >> p & 1 ? 0 : work;
        int q = o.referenceProgram < 0 ? p : o.referenceProgram;
        if (!o.reference.empty())
            row.comparison = Compare(run, c.reference[q], o.tolerance);
        PrintRun(o.csv ? stderr : stdout, o, row, reference, q);
        WriteRowPictures(c, folder, stem + "-" + std::to_string(p),
                         o.reference.empty() ? NULL : &c.reference[q].trail, row);
        c.failures += !row.pictureFailure.empty();
        c.rows.push_back(row);
    }
}

// The files of an argument, or its refused row when it stands for none.
static void ReportArgument(Call &c, const FileArgument &a)
{
    if (!a.files.empty()) {
        for (const std::string &file : a.files)
            ReportFile(c, file);
        return;
    }
    ReportRow row = {};
    row.file = a.given;
    row.refusal = a.given.find_first_of("*?") != std::string::npos ? "no file matches it"
                                                                   : "no PPS file in this folder";
    PrintText(stderr, "wegu-trail: %s: %s\n", a.given.c_str(), row.refusal.c_str());
    c.rows.push_back(row);
    c.failures++;
}

static std::string Lower(std::string text)
{
    if (!text.empty())
        CharLowerA(&text[0]);
    return text;
}

static std::string FullPath(const std::string &path)
{
    char full[pathSize];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, NULL);
    return length && length < sizeof full ? full : path;
}

// The folder that holds a file or folder.
static std::string Parent(std::string path)
{
    if (path.size() > 1 && path.find_last_of("\\/") == path.size() - 1)
        path.pop_back();
    return path.substr(0, NameStart(path));
}

// Each file's name as the lines and the page show it: its name alone, or
// with its folder's name where two files of the call share a name (capitals
// or not, as Windows compares names); and the folder that holds them all.
static void NameFiles(Call &c, const std::vector<FileArgument> &arguments)
{
    std::map<std::string, std::set<std::string>> paths;  // by name: the full paths
    std::string common;
    bool first = true;
    for (const FileArgument &a : arguments)
        for (const std::string &file : a.files) {
            std::string full = FullPath(file), folder = full.substr(0, NameStart(full));
            paths[Lower(full.substr(NameStart(full)))].insert(Lower(full));
            if (first)
                common = folder;
            first = false;
            while (Lower(folder).compare(0, common.size(), Lower(common))) {
                std::string up = Parent(common);
                common = up == common ? "" : up;
            }
        }
    for (const FileArgument &a : arguments)
        for (const std::string &file : a.files) {
            std::string full = FullPath(file), name = full.substr(NameStart(full));
            std::string folder = Parent(full);
            if (folder.size() > 1 && folder.find_last_of("\\/") == folder.size() - 1)
                folder.pop_back();
            c.names[file] = paths[Lower(name)].size() > 1
                                ? folder.substr(NameStart(folder)) + "\\" + name
                                : name;
        }
    if (common.size() > 3 && common.find_last_of("\\/") == common.size() - 1)
        common.pop_back();
    c.classFolder = common;
}

// Writes the page; false when it could not be written (and said so).
static bool WritePage(Call &c)
{
    const Options &o = c.o;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char made[32];
    snprintf(made, sizeof made, "%04d-%02d-%02d %02d:%02d", now.wYear, now.wMonth, now.wDay,
             now.wHour, now.wMinute);
    std::string page = ReportPage({o.reference.substr(NameStart(o.reference)), o.referenceProgram,
                                   o.tolerance, c.classFolder, made},
                                  c.rows);
    if (WriteWholeFile(o.report.c_str(), page.data(), page.size()))
        return true;
    PrintText(stderr, "wegu-trail: cannot write %s: %s\n", o.report.c_str(),
              Reason(o.report.substr(NameStart(o.report))).c_str());
    c.failures++;
    return false;
}

// The whole call: the exit status, 1 when anything was refused or not
// written. With beside (the teacher's way) the page goes into a new report
// folder made there, once the reference has been read. page gets the page's
// path when it was written.
static int Report(const Options &o, const std::vector<FileArgument> &arguments,
                  const std::string &beside, std::string &page)
{
    Call c;
    c.o = o;
    InitTrail();
    if (!RunReference(c))
        return 1;
    if (!beside.empty()) {
        std::string where, made = MakeReportFolder(beside, where);
        if (!where.empty())
            PrintText(stdout, "%s\n", where.c_str());
        if (made.empty())
            return 1;
        c.o.report = made + "\\index.html";
    }
    if (!MakePictureFolder(c))
        return 1;
    NameFiles(c, arguments);
    if (!beside.empty() && !c.classFolder.empty())
        PrintText(stdout, "Class folder: %s\n\n", c.classFolder.c_str());
    if (c.o.csv)
        PrintText(stdout, "file,program,tick,step,x,y,heading\n");
    for (const FileArgument &a : arguments)
        ReportArgument(c, a);
    if (!c.o.report.empty() && WritePage(c))
        page = c.o.report;
    fflush(stdout);
    return c.failures ? 1 : 0;
}

static int ReportFromCommandLine(int argc, char **argv)
{
    Options o;
    std::vector<std::string> names;
    if (int status = ReadOptions(argc, argv, o, names))
        return status < 0 ? 0 : status;
    std::vector<FileArgument> arguments;
    for (const std::string &name : names)
        arguments.push_back(ExpandArgument(name, o.reference));
    std::string page;
    return Report(o, arguments, "", page);
}

// Without a solution, the programs that are not empty in some file;
// with one, those not empty in the solution. Program 0 when all are empty.
static void ChoosePrograms(Options &o, const std::vector<FileArgument> &arguments)
{
    std::fill(o.run, o.run + 10, false);
    auto mark = [&] {
        for (int p = 0; p < 10; p++)
            for (const ProgramStep &s : programs[p])
                o.run[p] |= s.left != 0 || s.right != 0;
    };
    if (!o.reference.empty()) {
        if (ReadProgramFile(o.reference.c_str()))
            mark();
    } else {
        for (const FileArgument &a : arguments)
            for (const std::string &file : a.files)
                if (ReadProgramFile(file.c_str()))
                    mark();
    }
    if (std::find(o.run, o.run + 10, true) == o.run + 10)
        o.run[0] = true;
}

// Started by a drop (the dropped files and folders as arguments) or with
// nothing at all (then the class folder is asked for): asks for the
// solution, writes the page into a new folder beside what it reports and
// opens it in the browser.
static int ReportForTeacher(int argc, char **argv)
{
    std::vector<std::string> dropped(argv + 1, argv + argc);
    if (dropped.empty()) {
        std::string folder;
        if (!AskForClassFolder(folder)) {
            PrintText(stdout, "No class folder chosen: nothing reported.\n");
            return 0;
        }
        dropped.push_back(folder);
    }
    DWORD attributes = GetFileAttributesA(dropped[0].c_str());
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    Options o;
    if (!AskForSolution(folder ? dropped[0] : Parent(dropped[0]), o.reference))
        o.reference.clear();
    std::vector<FileArgument> arguments;
    for (const std::string &name : dropped)
        if (!SameFile(name, o.reference))  // the solution, dropped with the class
            arguments.push_back(ExpandArgument(name, o.reference));
    ChoosePrograms(o, arguments);

    std::string page;
    int status = Report(o, arguments, Parent(dropped[0]), page);
    if (page.empty())
        return status;
    PrintText(stdout, "\nWrote the class report: %s\n", page.c_str());
    if (!OpenInBrowser(page)) {
        // A message about the program that failed names it by an insert,
        // which the page's name would not fill truly: such a one is left out.
        char reason[512];
        DescribeFileError(reason, sizeof reason, "");
        PrintText(stdout, "The browser could not be started%s%s\n"
                  "Open index.html of that folder in a browser yourself.\n",
                  *reason ? ": " : ".", reason);
    }
    return status;
}

// Whether no argument is an option, as when Explorer starts the program.
static bool NoOptions(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
        if (argv[i][0] == '-' && argv[i][1])
            return false;
    return true;
}

int main(int argc, char **argv)
{
    // A console window of its own closes when the program ends: one that a
    // command window did not start.
    bool owned = OwnsConsole();
    CoInitialize(NULL);
    int status = owned && NoOptions(argc, argv) ? ReportForTeacher(argc, argv)
                                                : ReportFromCommandLine(argc, argv);
    CoUninitialize();
    if (owned)
        WaitForEnter();
    return status;
}
