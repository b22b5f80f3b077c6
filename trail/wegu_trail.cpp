// wegu-trail: runs programs of PPS files without the window, writes the trail
// picture that the arena view draws, tells which step hit the wall, compares
// each trail with a reference and writes one report page for the whole call.
#include "program/program_table.h"
#include "sim/simulator.h"
#include "trail/console_text.h"
#include "trail/image_file.h"
#include "trail/trail_compare.h"
#include "trail/trail_report.h"
#include "trail/trail_run.h"
#include <math.h>
#include <objbase.h>
#include <set>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <windows.h>

static const char usage[] =
    "usage: wegu-trail [options] FILE.pps...\n"
    "Runs programs of Wegu program files as the window runs them, prints one line\n"
    "per run and writes its trail picture, FILE-N.png for program N.\n"
    "  --program N          run program N, 0 to 9 (default 0)\n"
    "  --all                run all ten programs\n"
    "  --marker S           end each run after step S, 0 to 19 (default: no marker)\n"
    "  --zoom X,Y           also write the zoom view around the world point X,Y, each\n"
    "                       -60 to 60 (FILE-N-zoom.png; default: no zoom picture)\n"
    "  --bmp                also write BMP pictures (default: PNG only)\n"
    "  --csv                print the pose after every tick as CSV on standard output;\n"
    "                       the one-line reports then go to the error output\n"
    "  --max-ticks N        stop a run after N ticks, 1 to 1000000000 (default 1000000)\n"
    "  --out DIR            write the pictures into DIR, made with its parents when\n"
    "                       missing (default: beside each file)\n"
    "  --compare REF.pps    compare each run with the same program of REF, run the\n"
    "                       same way (default: no comparison)\n"
    "  --compare-program N  compare with program N of REF instead, 0 to 9\n"
    "  --tolerance T        world units, 0 or more, that two trails may lie apart\n"
    "                       before they part (default 1.0)\n"
    "  --report FILE.html   write one page with every run and its picture; the\n"
    "                       pictures go beside it (so not with --out)\n"
    "  -h, --help           print this and exit\n"
    "A comparison gives the distance between the two end positions, the largest\n"
    "distance of a point of either trail from the other trail (the polyline through\n"
    "the start and the position after every tick), and the first tick at which a\n"
    "robot is more than T from the other's trail, or \"same path\".\n"
    "Exit status: 0 when every file was read and every picture written, 1 when a\n"
    "file was refused or a picture or the page not written (a reference that\n"
    "cannot be read stops the call), 2 for a usage error.\n";

struct Options {
    int first = 0, last = 0, marker = -1, referenceProgram = -1;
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

// Why the last file operation failed, in words.
static std::string Reason()
{
    DWORD error = GetLastError();
    char text[256];
    DescribeFileError(text, sizeof text);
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

// Writes the picture of the view as it stands as folder + name + ".png", and
// with --bmp as ".bmp" too. Returns the PNG's name, empty when it was not
// written; failure gets the reason of each picture not written.
static std::string WritePictures(const Options &o, const std::string &folder,
                                 const std::string &name, bool zoom, std::string &failure)
{
    int width, height;
    std::vector<uint32_t> picture = TrailPicture(zoom, o.zx, o.zy, width, height);
    std::string written;
    for (int png = 1; png >= (o.bmp ? 0 : 1); png--) {
        std::string file = name + (png ? ".png" : ".bmp");
        std::string path = folder + file;
        if (SavePicture(path.c_str(), picture, width, height, png)) {
            written = png ? file : written;
            continue;
        }
        std::string line = "cannot write " + path + ": " + Reason();
        PrintText(stderr, "wegu-trail: %s\n", line.c_str());
        failure += (failure.empty() ? "" : " ") + line;
    }
    return written;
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

// Reads the options and the file names; 0 when they are all right, otherwise
// the exit status (the problem already told).
static int ReadOptions(int argc, char **argv, Options &o, std::vector<std::string> &files)
{
    bool tolerance = false, referenceProgram = false;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : NULL;
        long long whole;
        if (a == "-h" || a == "--help") {
            fputs(usage, stdout);
            exit(0);
        } else if (a == "--all") {
            o.first = 0;
            o.last = 9;
        } else if (a == "--bmp") {
            o.bmp = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--program") {
            if (!value || !Whole(value, 0, 9, whole))
                return Usage(a, "0 to 9", value);
            o.first = o.last = (int)whole;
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

// Runs a program of the table, printing its CSV rows when csv is set; trail
// gets the start and the position after every motion tick.
static TrailRun Run(const Options &o, bool csv, const std::string &file, int program, Trail &trail)
{
    trail.assign(1, TrailPoint{0, 0, 0});
    // A name with a comma in it is quoted, so that it stays one field.
    std::string field = file.find(',') == std::string::npos ? file : '"' + file + '"';
    return RunTrail(program, o.marker, o.maxTicks, [&](long long tick, bool motion) {
        if (csv)
            PrintText(stdout, "%s,%d,%lld,%d,%.6f,%.6f,%.7f\n", field.c_str(), program, tick,
                      currentStep, posX, posY, heading);
        if (motion)
            trail.push_back(TrailPoint{tick, posX, posY});
    });
}

int main(int argc, char **argv)
{
    Options o;
    std::vector<std::string> files;
    if (int status = ReadOptions(argc, argv, o, files))
        return status;
    std::string folder = o.report.empty() ? o.out : o.report.substr(0, NameStart(o.report));
    if (!folder.empty() && folder.find_last_of("\\/") == folder.size() - 1)
        folder.pop_back();
    if (!folder.empty() && !MakeFolder(folder)) {
        PrintText(stderr, "wegu-trail: cannot make the folder %s: %s\n", folder.c_str(),
                Reason().c_str());
        return 1;
    }

    CoInitialize(NULL);
    InitTrail();
    // The reference trails, run before the files replace the table.
    Trail referenceTrails[10];
    if (!o.reference.empty()) {
        if (!ReadProgramFile(o.reference.c_str())) {
            PrintText(stderr, "wegu-trail: cannot read the reference %s: %s\n", o.reference.c_str(),
                    Reason().c_str());
            return 1;
        }
        for (int p = 0; p < 10; p++)
            if (o.referenceProgram < 0 ? p >= o.first && p <= o.last : p == o.referenceProgram)
                Run(o, false, o.reference, p, referenceTrails[p]);
    }

    FILE *lines = o.csv ? stderr : stdout;
    int failures = 0;
    std::vector<ReportRow> rows;
    std::set<std::string> taken;
    if (o.csv)
        PrintText(stdout, "file,program,tick,step,x,y,heading\n");
    for (const std::string &file : files) {
        ReportRow row = {};
        row.file = file;
        if (!ReadProgramFile(file.c_str())) {
            row.refusal = Reason();
            PrintText(stderr, "wegu-trail: cannot read %s: %s\n", file.c_str(), row.refusal.c_str());
            rows.push_back(row);
            failures++;
            continue;
        }
        std::string pictureFolder = o.report.empty() && o.out.empty()
                                        ? file.substr(0, NameStart(file))
                                    : folder.empty() ? ""
                                                     : folder + "\\";
        std::string stem = PictureStem(pictureFolder, file, taken);
        for (int p = o.first; p <= o.last; p++) {
            Trail trail;
            row.program = p;
            row.run = Run(o, o.csv, file, p, trail);
            PrintText(lines, "%s: program %d: %lld ticks%s, x=%.3f, y=%.3f, heading=%.7f, ",
                    file.c_str(), p, row.run.ticks,
                    row.run.cutOff ? " (stopped at the tick limit)" : "", row.run.x, row.run.y,
                    row.run.heading);
            if (row.run.collisionTick < 0)
                PrintText(lines, "no collision");
            else
                PrintText(lines, "collision at step %d, tick %lld", row.run.collisionStep,
                        row.run.collisionTick);
            if (!o.reference.empty()) {
                int q = o.referenceProgram < 0 ? p : o.referenceProgram;
                row.comparison = CompareTrails(trail, referenceTrails[q], o.tolerance);
                PrintText(lines, ", against %s program %d: %s, %s", o.reference.c_str(), q,
                        DistanceText(row.comparison).c_str(), PartText(row.comparison).c_str());
            }
            PrintText(lines, "\n");
            std::string name = stem + "-" + std::to_string(p);
            row.pictureFailure.clear();
            row.picture = WritePictures(o, pictureFolder, name, false, row.pictureFailure);
            row.zoomPicture = o.zoom ? WritePictures(o, pictureFolder, name + "-zoom", true,
                                                     row.pictureFailure)
                                     : "";
            failures += !row.pictureFailure.empty();
            rows.push_back(row);
        }
    }
    if (!o.report.empty() &&
        !WriteReport(o.report.c_str(), {o.reference, o.referenceProgram, o.tolerance}, rows)) {
        PrintText(stderr, "wegu-trail: cannot write %s: %s\n", o.report.c_str(), Reason().c_str());
        failures++;
    }
    fflush(stdout);
    CoUninitialize();
    return failures ? 1 : 0;
}
