// wegu-trail: runs programs of PPS files without the window, writes the trail
// picture that the arena view draws, and tells which step hit the wall.
#include "program/program_table.h"
#include "sim/simulator.h"
#include "trail/image_file.h"
#include "trail/trail_run.h"
#include <objbase.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <windows.h>

static const char usage[] =
    "usage: wegu-trail [options] FILE.pps...\n"
    "  --program N     run program N, 0 to 9 (default 0)\n"
    "  --all           run all ten programs\n"
    "  --marker S      end the run after step S, 0 to 19 (default: no marker)\n"
    "  --zoom X,Y      also write the zoom view around the world point X,Y\n"
    "  --bmp           also write BMP pictures\n"
    "  --csv           print the pose after every tick as CSV\n"
    "  --max-ticks N   stop a run after N ticks (default 1000000)\n"
    "  --out DIR       write the pictures into DIR (default: beside each file)\n";

struct Options {
    int first = 0, last = 0, marker = -1;
    bool zoom = false, bmp = false, csv = false;
    float zx = 0, zy = 0;
    long long maxTicks = 1000000;
    std::string out;
};

static bool Whole(const char *text, long long lo, long long hi, long long &value)
{
    char *end;
    value = strtoll(text, &end, 10);
    return *text && !*end && value >= lo && value <= hi;
}

// The pictures' names: the file's name without ".pps", the program, the view.
static std::string PicturePath(const Options &o, const std::string &file, int program,
                               const char *view, const char *extension)
{
    size_t slash = file.find_last_of("\\/");
    std::string folder = o.out.empty() ? file.substr(0, slash == std::string::npos ? 0 : slash + 1)
                                       : o.out + "\\";
    std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    char tail[64];
    snprintf(tail, sizeof tail, "-%d%s.%s", program, view, extension);
    return folder + name + tail;
}

static bool WritePictures(const Options &o, const std::string &file, int program, bool zoom)
{
    int width, height;
    std::vector<uint32_t> picture = TrailPicture(zoom, o.zx, o.zy, width, height);
    const char *view = zoom ? "-zoom" : "";
    bool ok = true;
    for (int png = 1; png >= (o.bmp ? 0 : 1); png--) {
        std::string path = PicturePath(o, file, program, view, png ? "png" : "bmp");
        if (!SavePicture(path.c_str(), picture, width, height, png)) {
            fprintf(stderr, "wegu-trail: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

int main(int argc, char **argv)
{
    Options o;
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        long long v;
        bool more = i + 1 < argc;
        if (a == "--program" && more && Whole(argv[i + 1], 0, 9, v)) {
            o.first = o.last = (int)v;
            i++;
        } else if (a == "--all") {
            o.first = 0;
            o.last = 9;
        } else if (a == "--marker" && more && Whole(argv[i + 1], 0, 19, v)) {
            o.marker = (int)v;
            i++;
        } else if (a == "--zoom" && more && sscanf(argv[i + 1], "%f,%f", &o.zx, &o.zy) == 2) {
            o.zoom = true;
            i++;
        } else if (a == "--bmp") {
            o.bmp = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--max-ticks" && more && Whole(argv[i + 1], 1, 1LL << 40, v)) {
            o.maxTicks = v;
            i++;
        } else if (a == "--out" && more) {
            o.out = argv[++i];
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            fprintf(stderr, "wegu-trail: bad option %s\n%s", a.c_str(), usage);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        fputs(usage, stderr);
        return 2;
    }

    CoInitialize(NULL);
    InitTrail();
    int failures = 0;
    if (o.csv)
        printf("file,program,tick,step,x,y,heading\n");
    for (const std::string &file : files) {
        if (!ReadProgramFile(file.c_str())) {
            char reason[256];
            DescribeFileError(reason, sizeof reason);
            fprintf(stderr, "wegu-trail: cannot read %s: %s\n", file.c_str(), reason);
            failures++;
            continue;
        }
        for (int p = o.first; p <= o.last; p++) {
            TrailRun run = RunTrail(p, o.marker, o.maxTicks, [&](long long tick, bool) {
                if (o.csv)
                    printf("%s,%d,%lld,%d,%.6f,%.6f,%.7f\n", file.c_str(), p, tick, currentStep,
                           posX, posY, heading);
            });
            printf("%s: program %d: %lld ticks%s, x=%.3f, y=%.3f, heading=%.7f, ", file.c_str(), p,
                   run.ticks, run.cutOff ? " (stopped at the tick limit)" : "", run.x, run.y,
                   run.heading);
            if (run.collisionTick < 0)
                printf("no collision\n");
            else
                printf("collision at step %d, tick %lld\n", run.collisionStep, run.collisionTick);
            bool ok = WritePictures(o, file, p, false);
            if (o.zoom)
                ok = WritePictures(o, file, p, true) && ok;
            failures += !ok;
        }
    }
    fflush(stdout);
    CoUninitialize();
    return failures ? 1 : 0;
}
