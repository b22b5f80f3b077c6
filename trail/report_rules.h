// The rules of a class report, without a file system or a console: the files'
// bytes, held in memory, are run, compared with the solution's runs and
// pictured, one row per file and program. wegu-trail and the browser's report
// call the same functions; each reads the files and keeps the pictures its
// own way.
#pragma once
#include "trail/trail_report.h"
#include <functional>
#include <set>
#include <stdint.h>
#include <string>
#include <vector>

// A file of the class as the caller read it.
struct ClassFile {
    std::string name;     // as the report shows it: the file's name, or folder\name
    std::string folder;   // put before its pictures' names for PictureStem; may be empty
    std::vector<uint8_t> bytes;  // what the file holds (1600 bytes for a program file)
    std::string refusal;  // why it could not be read; empty when bytes holds it
};

// How the programs of each file are run and compared.
struct ReportRules {
    bool run[10] = {true};       // the programs to run; program 0 by default
    bool choosePrograms = false;  // run ChoosePrograms' programs instead
    int marker = -1;             // end each run after this step; -1: none
    long long maxTicks = 1000000;  // stop a run after this many ticks
    int referenceProgram = -1;   // compare with this program of the solution; -1: the same
    double tolerance = 1.0;      // world units two trails may lie apart and be close
    bool zoom = false;           // also the zoom view around zx, zy
    float zx = 0, zy = 0;
    bool smallPictures = false;  // also the page's small pictures
};

// A row's pictures: 0x00RRGGBB, top row first.
struct RowPictures {
    std::string name;  // "STEM-N" for program N: the names without "-zoom", "-small" and ".png"
    std::vector<uint32_t> trail;  // the normal view, over the solution's trail when comparing
    std::vector<uint32_t> zoom;   // with rules.zoom
    std::vector<uint32_t> small;  // with rules.smallPictures
    int width, height, smallWidth, smallHeight;
};

// Wegu's words for a file of size bytes that is no program file; empty for
// the size of one.
std::string SizeRefusal(long long size);

// Why a file is refused: its own refusal, or for bytes of another size than a
// program file's, Wegu's words for it; empty when it can be run.
std::string Refusal(const ClassFile &file);

// The programs to run: without a solution those that are not empty in some
// file, with solutions those not empty in one of them; program 0 when all
// are empty. Refused files count for nothing.
void ChoosePrograms(const std::vector<ClassFile> &files, const std::vector<ClassFile> &solutions,
                    bool run[10]);

// The longest stem of a picture name, in UTF-16 units (as Windows counts a
// name's length): a picture's name and the report's folder unpack within
// Windows' 260 characters of a path from a Downloads folder.
const int stemLength = 60;

// The pictures' name of a file, without "-N.png": its name (after the last
// \ / or :) without its extension, cut to stemLength, each control character
// and \ / : * ? " < > | as _, a device name of Windows (CON, LPT1...) with _
// after it, followed by _2, _3... when a file before it with the same folder
// had that name, capitals or not (taken remembers them). So the names are
// files' names on Windows, macOS and Linux whatever the file was called, and
// no two of a folder are taken for one.
std::string PictureStem(const std::string &folder, const std::string &name,
                        std::set<std::u32string> &taken);

// Called with each row as soon as it is made, in the order of the files and
// programs; pictures is NULL for a refused file. The caller may set the
// row's picture names and pictureFailure, which the returned rows then hold.
typedef std::function<void(size_t file, ReportRow &row, const RowPictures *pictures)> RowMade;
// Called after every tick of a file's run, while posX, posY, heading and
// currentStep hold the pose after it.
typedef std::function<void(size_t file, int program, long long tick)> TickMade;

// The whole class, after InitTrail: runs the solutions' programs that the
// rows compare with (no solution: no comparison; none may be refused), then
// each file's programs, and gives one row per refused file and one per run
// program of each other file, in the order of the files. Each run is
// compared with every solution and its row holds the comparison with the
// nearest (FartherOff; of equals, the first given), whose trail its picture
// draws under the run's. The solutions are not left out of files: the caller
// does that. With choosePrograms and a referenceProgram the programs are
// chosen by the files, as without a solution. The program table, the trace
// ring and the views are the runs' afterwards.
std::vector<ReportRow> ReportClass(const std::vector<ClassFile> &files,
                                   const std::vector<ClassFile> &solutions,
                                   const ReportRules &rules, const RowMade &made,
                                   const TickMade &tick = nullptr);

// ReportClass a file at a time, for a caller that does other work between
// files: StartClass does what comes before the first file (it keeps the rules
// and the solutions' runs until it is called again), ReportFile appends the
// rows of files[i] to rows, the files called with in the order of files.
void StartClass(const std::vector<ClassFile> &files, const std::vector<ClassFile> &solutions,
                const ReportRules &rules);
void ReportFile(const std::vector<ClassFile> &files, size_t i, const RowMade &made,
                const TickMade &tick, std::vector<ReportRow> &rows);
