// wegu-trail: runs programs of PPS files without the window, writes the trail
// picture that the arena view draws, tells which step hit the wall, compares
// each trail with the nearest of the solutions and writes one report page for
// the whole call.
#include "program/program_table.h"
#include "sim/motion.h"
#include "trail/class_report.h"
#include "trail/console_text.h"
#include "trail/image_file.h"
#include "trail/name_order.h"
#include "trail/program_link.h"
#include "trail/trail_files.h"
#include "trail/report_order.h"
#include "trail/report_rules.h"
#include "trail/summary_csv.h"
#include "trail/trail_run.h"
#include <algorithm>
#include <iterator>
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
    "                       solution, run the same way (default: no comparison);\n"
    "                       given again, or a folder of solutions: each run with\n"
    "                       every one and reported against the nearest (the same\n"
    "                       trail, then close, then the nearer farthest point);\n"
    "                       REF may be a Wegu link\n"
    "  --compare-program N  compare with program N of each solution instead,\n"
    "                       0 to 9\n"
    "  --tolerance T        world units, 0 or more, that two trails may lie apart\n"
    "                       and still be close (default 1.0)\n"
    "  --links FILE         also run the Wegu links in the text file FILE, one a\n"
    "                       line, each named by its file name (a line that is no\n"
    "                       link is a refused row)\n"
    "  --report FILE.html   write one page with every run and its picture; the\n"
    "                       pictures and summary.csv go beside it (so not with\n"
    "                       --out)\n"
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
    "picture or the page was not written (a solution that cannot be read, or\n"
    "--compare that stands for none, stops the call, and nothing is written),\n"
    "2 for a usage error.\n";

struct Options {
    ReportRules rules;
    bool bmp = false, csv = false;
    std::string out, report;
    std::vector<std::string> solutions;  // the files and links of --compare
    std::string links;                   // the file of --links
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
            std::fill(o.rules.run, o.rules.run + 10, true);
        } else if (a == "--bmp") {
            o.bmp = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--program") {
            if (!value || !Whole(value, 0, 9, whole))
                return Usage(a, "0 to 9", value);
            std::fill(o.rules.run, o.rules.run + 10, false);
            o.rules.run[whole] = true;
            i++;
        } else if (a == "--marker") {
            if (!value || !Whole(value, 0, 19, whole))
                return Usage(a, "a step, 0 to 19", value);
            o.rules.marker = (int)whole;
            i++;
        } else if (a == "--zoom") {
            if (!value || !Point(value, o.rules.zx, o.rules.zy))
                return Usage(a, "X,Y inside the arena, each -60 to 60", value);
            o.rules.zoom = true;
            i++;
        } else if (a == "--max-ticks") {
            if (!value || !Whole(value, 1, 1000000000, whole))
                return Usage(a, "1 to 1000000000", value);
            o.rules.maxTicks = whole;
            i++;
        } else if (a == "--tolerance") {
            if (!value || !Number(value, 0, HUGE_VAL, o.rules.tolerance))
                return Usage(a, "world units, 0 or more", value);
            tolerance = true;
            i++;
        } else if (a == "--compare-program") {
            if (!value || !Whole(value, 0, 9, whole))
                return Usage(a, "0 to 9", value);
            o.rules.referenceProgram = (int)whole;
            referenceProgram = true;
            i++;
        } else if (a == "--out" || a == "--compare" || a == "--report" || a == "--links") {
            if (!value || !*value)
                return Usage(a,
                             a == "--out"      ? "a folder"
                             : a == "--report" ? "a file name"
                             : a == "--links"  ? "a text file of links"
                                               : "a PPS file or a link",
                             value);
            if (a == "--compare")
                o.solutions.push_back(value);
            else
                (a == "--out" ? o.out : a == "--report" ? o.report : o.links) = value;
            i++;
        } else if (a.size() > 1 && a[0] == '-') {
            return Misuse("there is no option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (o.solutions.empty() && (tolerance || referenceProgram))
        return Misuse(tolerance ? "--tolerance needs --compare REF.pps"
                                : "--compare-program needs --compare REF.pps");
    if (!o.report.empty() && !o.out.empty())
        return Misuse("--report puts the pictures beside the page: leave out --out");
    if (files.empty() && o.links.empty())
        return Misuse("no PPS file given");
    return 0;
}

// What one call writes into.
struct Call {
    Options o;
    std::string folder;  // for the pictures: --out or the page's; empty: beside each file
    std::map<std::string, std::string> names;  // each file's name as shown, by its path
    std::string classFolder;  // the folder that holds every file; empty: none does
    std::vector<ClassFile> files;
    std::vector<std::string> paths;   // each file's path; empty for an argument that matched none
    std::vector<std::string> fields;  // and as the CSV's first field
    std::vector<ClassFile> solutions;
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

// Whether a name given for a file is a link instead.
static bool IsLink(const std::string &given) { return given.find("://") != std::string::npos; }

// A file's bytes, or why it cannot be read.
static ClassFile ReadClassFile(const std::string &path)
{
    ClassFile file;
    if (ReadProgramFile(path.c_str()))
        file.bytes.assign((const uint8_t *)programs, (const uint8_t *)programs + sizeof programs);
    else
        file.refusal = Reason(path.substr(NameStart(path)));
    return file;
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

// Writes a row's pictures into its file's folder: the normal view, the zoom
// view when there is one, and for the page the small picture (never as BMP).
static void WriteRowPictures(const Call &c, const std::string &folder, const RowPictures &p,
                             ReportRow &row)
{
    bool bmp = c.o.bmp;
    row.picture = WritePicture(folder, p.name, p.trail, p.width, p.height, bmp, row.pictureFailure);
    if (!p.zoom.empty())
        row.zoomPicture = WritePicture(folder, p.name + "-zoom", p.zoom, p.width, p.height, bmp,
                                       row.pictureFailure);
    if (!p.small.empty())
        row.smallPicture = WritePicture(folder, p.name + "-small", p.small, p.smallWidth,
                                        p.smallHeight, false, row.pictureFailure);
}

// "solution.pps program 0: parts at tick 121, in step 2 (end points 84.853
// apart, farthest point 60.811 from the other trail)", against the row's
// solution, the figures left out for the same trail.
static std::string ComparisonText(const ReportRow &row, int referenceProgram)
{
    std::string text = row.solution + " program " + std::to_string(referenceProgram) + ": " +
                       VerdictText(row.comparison);
    if (VerdictOf(row.comparison) != SAME_TRAIL)
        text += " (" + DistanceText(row.comparison) + ")";
    return text;
}

static void PrintRun(FILE *lines, const Options &o, const ReportRow &row, int referenceProgram)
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
    if (!o.solutions.empty())
        PrintText(lines, ", against %s", ComparisonText(row, referenceProgram).c_str());
    if (row.otherWork)
        PrintText(lines, "; %s", OtherWorkText(row.program, row.otherWork).c_str());
    PrintText(lines, "\n");
}

// Reads the files of the arguments into the call, an argument that stands
// for none as a refused file of its own.
static void ReadClass(Call &c, const std::vector<FileArgument> &arguments)
{
    const Options &o = c.o;
    for (const FileArgument &a : arguments) {
        for (const std::string &path : a.files) {
            ClassFile file = ReadClassFile(path);
            file.name = c.names[path];
            file.folder = o.report.empty() && o.out.empty() ? path.substr(0, NameStart(path))
                          : c.folder.empty()                ? ""
                                                            : c.folder + "\\";
            c.files.push_back(file);
            c.paths.push_back(path);
            // A name with a comma in it is quoted, so that it stays one field.
            c.fields.push_back(path.find(',') == std::string::npos ? path : '"' + path + '"');
        }
        if (a.files.empty()) {
            ClassFile file;
            file.name = a.given;
            file.refusal = a.given.find_first_of("*?") != std::string::npos
                               ? "no file matches it"
                               : "no PPS file in this folder";
            c.files.push_back(file);
            c.paths.push_back("");
            c.fields.push_back("");
        }
    }
}

// The whole text of a file; false with the reason in GetLastError.
static bool ReadText(const std::string &path, std::string &text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char part[65536];
    DWORD got = 0;
    BOOL ok;
    while ((ok = ReadFile(file, part, sizeof part, &got, NULL)) && got)
        text.append(part, got);
    DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return ok;
}

// The files of the links after those of the arguments, in the order of their
// names; as in the browser, a link with a solution's name and bytes is that
// solution and no student's.
static void AddLinks(Call &c, const std::string &text)
{
    std::vector<ClassFile> files = ReadLinkList(text);
    std::stable_sort(files.begin(), files.end(), [](const ClassFile &a, const ClassFile &b) {
        return CompareNames(a.name, b.name) < 0;
    });
    for (ClassFile &file : files) {
        if (std::any_of(c.solutions.begin(), c.solutions.end(), [&](const ClassFile &s) {
                return file.refusal.empty() && file.name == s.name && file.bytes == s.bytes;
            }))
            continue;
        file.folder = c.o.report.empty() && c.o.out.empty()
                          ? c.o.links.substr(0, NameStart(c.o.links))
                      : c.folder.empty() ? ""
                                         : c.folder + "\\";
        c.files.push_back(file);
        c.paths.push_back("");
        c.fields.push_back(file.name.find(',') == std::string::npos ? file.name
                                                                    : '"' + file.name + '"');
    }
}

// What the lines say, and the pictures written, as each row is made.
static void RowDone(Call &c, size_t file, ReportRow &row, const RowPictures *pictures)
{
    const Options &o = c.o;
    if (!pictures) {
        if (c.paths[file].empty())
            PrintText(stderr, "wegu-trail: %s: %s\n", row.file.c_str(), row.refusal.c_str());
        else
            PrintText(stderr, "wegu-trail: cannot read %s: %s\n", row.file.c_str(),
                      row.refusal.c_str());
        c.failures++;
        return;
    }
    int q = o.rules.referenceProgram < 0 ? row.program : o.rules.referenceProgram;
    PrintRun(o.csv ? stderr : stdout, o, row, q);
    WriteRowPictures(c, c.files[file].folder, *pictures, row);
    c.failures += !row.pictureFailure.empty();
}

static std::string Lower(std::string text)
{
    if (!text.empty())
        CharLowerA(&text[0]);
    return text;
}

// The folder that holds a file or folder.
static std::string Parent(std::string path)
{
    if (path.size() > 1 && path.find_last_of("\\/") == path.size() - 1)
        path.pop_back();
    return path.substr(0, NameStart(path));
}

// Each file's name as the lines and the page show it: its name alone, or
// with its folder's name where two files of the arguments share a name
// (capitals or not, as Windows compares names), by the file's path; returns
// the folder that holds them all.
static std::string NameFiles(const std::vector<FileArgument> &arguments,
                             std::map<std::string, std::string> &names)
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
            names[file] = paths[Lower(name)].size() > 1
                                ? folder.substr(NameStart(folder)) + "\\" + name
                                : name;
        }
    if (common.size() > 3 && common.find_last_of("\\/") == common.size() - 1)
        common.pop_back();
    return common;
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
    std::vector<ReportRow> rows = c.rows;
    for (ReportRow &r : rows)
        for (std::string *text : {&r.file, &r.refusal, &r.solution, &r.picture, &r.zoomPicture,
                                  &r.smallPicture, &r.pictureFailure})
            *text = Utf8(*text);
    std::vector<std::string> solutions;
    for (const ClassFile &s : c.solutions)
        solutions.push_back(Utf8(s.name));
    std::string page = ReportPage(
        {solutions, o.rules.referenceProgram, o.rules.tolerance, Utf8(c.classFolder), made}, rows);
    std::vector<ReportRow> ordered = rows;
    OrderWorstFirst(ordered, !solutions.empty());
    std::string csv = SummaryCsv(ordered, !solutions.empty());
    std::string table = o.report.substr(0, NameStart(o.report)) + "summary.csv";
    if (!WriteWholeFile(table.c_str(), csv.data(), csv.size())) {
        PrintText(stderr, "wegu-trail: cannot write %s: %s\n", table.c_str(),
                  Reason("summary.csv").c_str());
        c.failures++;
    }
    if (WriteWholeFile(o.report.c_str(), page.data(), page.size()))
        return true;
    PrintText(stderr, "wegu-trail: cannot write %s: %s\n", o.report.c_str(),
              Reason(o.report.substr(NameStart(o.report))).c_str());
    c.failures++;
    return false;
}

// The whole call: the exit status, 1 when anything was refused or not
// written. With beside (the teacher's way) the page goes into a new report
// folder made there, once the solutions have been read. page gets the page's
// path when it was written.
static int Report(const Options &o, const std::vector<FileArgument> &arguments,
                  const std::string &beside, std::string &page)
{
    Call c;
    c.o = o;
    InitTrail();
    std::map<std::string, std::string> solutionNames;
    std::vector<std::string> solutionFiles;
    std::copy_if(o.solutions.begin(), o.solutions.end(), std::back_inserter(solutionFiles),
                 [](const std::string &given) { return !IsLink(given); });
    NameFiles({FileArgument{"", solutionFiles}}, solutionNames);
    for (const std::string &given : o.solutions) {
        ClassFile solution;
        if (IsLink(given)) {
            ProgramLink link = ReadProgramLink(given);
            solution.name = link.refusal.empty() ? link.name : "link";
            solution.bytes = link.table;
            solution.refusal = link.refusal;
        } else {
            solution = ReadClassFile(given);
            solution.name = solutionNames[given];
        }
        if (!solution.refusal.empty()) {
            PrintText(stderr, "wegu-trail: cannot read the reference %s: %s\n",
                      solution.name.c_str(), solution.refusal.c_str());
            return 1;
        }
        c.solutions.push_back(solution);
    }
    std::string links;
    if (!o.links.empty() && !ReadText(o.links, links)) {
        PrintText(stderr, "wegu-trail: cannot read the links %s: %s\n", o.links.c_str(),
                  Reason(o.links.substr(NameStart(o.links))).c_str());
        return 1;
    }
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
    c.classFolder = NameFiles(arguments, c.names);
    if (!beside.empty() && !c.classFolder.empty())
        PrintText(stdout, "Class folder: %s\n\n", c.classFolder.c_str());
    if (c.o.csv)
        PrintText(stdout, "file,program,tick,step,x,y,heading\n");
    ReadClass(c, arguments);
    if (!o.links.empty())
        AddLinks(c, links);
    c.o.rules.smallPictures = !c.o.report.empty();
    TickMade csv = [&](size_t file, int program, long long tick) {
        PrintText(stdout, "%s,%d,%lld,%d,%.6f,%.6f,%.7f\n", c.fields[file].c_str(), program, tick,
                  currentStep, posX, posY, heading);
    };
    c.rows = ReportClass(
        c.files, c.solutions, c.o.rules,
        [&](size_t file, ReportRow &row, const RowPictures *p) { RowDone(c, file, row, p); },
        c.o.csv ? csv : nullptr);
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
    // Each solution, a folder of them or a name with * or ?: their files.
    std::vector<std::string> solutions;
    for (const std::string &given : o.solutions) {
        if (IsLink(given)) {
            solutions.push_back(given);
            continue;
        }
        FileArgument a = ExpandArgument(given, {});
        if (a.files.empty()) {
            PrintText(stderr, "wegu-trail: --compare %s: %s\n", given.c_str(),
                      given.find_first_of("*?") != std::string::npos ? "no file matches it"
                                                                     : "no PPS file in this folder");
            return 1;
        }
        solutions.insert(solutions.end(), a.files.begin(), a.files.end());
    }
    o.solutions = solutions;
    std::vector<FileArgument> arguments;
    for (const std::string &name : names)
        arguments.push_back(ExpandArgument(name, o.solutions));
    std::string page;
    return Report(o, arguments, "", page);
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
    if (!AskForSolutions(folder ? dropped[0] : Parent(dropped[0]), o.solutions))
        o.solutions.clear();
    std::vector<FileArgument> arguments;
    for (const std::string &name : dropped)
        if (std::none_of(o.solutions.begin(), o.solutions.end(), [&](const std::string &s) {
                return SameFile(name, s);  // a solution, dropped with the class
            }))
            arguments.push_back(ExpandArgument(name, o.solutions));
    o.rules.choosePrograms = true;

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
