// The runs, comparisons and pictures of a class report, from files in memory.
#include "trail/report_rules.h"
#include "program/program_table.h"
#include "sim/motion.h"
#include "trail/name_order.h"
#include "trail/report_pictures.h"
#include "trail/trail_run.h"
#include <algorithm>
#include <array>
#include <ctype.h>
#include <string.h>

std::string SizeRefusal(long long size)
{
    if (size == (long long)sizeof(ProgramTable))
        return "";
    return "A Wegu program file holds exactly " + std::to_string(sizeof(ProgramTable)) +
           " bytes, and this one holds " + std::to_string(size) + ".";
}

std::string Refusal(const ClassFile &file)
{
    return file.refusal.empty() ? SizeRefusal((long long)file.bytes.size()) : file.refusal;
}

// Puts a file that is not refused into the program table.
static void Load(const ClassFile &file)
{
    memcpy(programs, file.bytes.data(), sizeof programs);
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

void ChoosePrograms(const std::vector<ClassFile> &files, const std::vector<ClassFile> &solutions,
                    bool run[10])
{
    unsigned work = 0;
    for (const ClassFile &file : solutions.empty() ? files : solutions)
        if (Refusal(file).empty()) {
            Load(file);
            work |= ProgramsWithWork();
        }
    for (int p = 0; p < 10; p++)
        run[p] = (work ? work : 1) >> p & 1;
}

// Whether Windows takes a file name that starts with this text (up to its
// first dot, spaces before it left out) for a device.
static bool DeviceName(const std::string &text)
{
    std::string base = text.substr(0, text.find('.'));
    base.erase(base.find_last_not_of(' ') + 1);
    for (char &c : base)
        c = (char)toupper((unsigned char)c);
    static const char *devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char *d : devices)
        if (base == d)
            return true;
    // COM0 to COM9 and LPT0 to LPT9, with the superscript digits 1, 2 and 3.
    std::string digit = base.size() > 3 ? base.substr(3) : "";
    return (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           ((digit.size() == 1 && isdigit((unsigned char)digit[0])) || digit == "\xC2\xB9" ||
            digit == "\xC2\xB2" || digit == "\xC2\xB3");
}

std::string PictureStem(const std::string &folder, const std::string &name,
                        std::set<std::u32string> &taken)
{
    std::string own = name.substr(NameStart(name));
    size_t dot = own.rfind('.');
    if (dot != std::string::npos && dot > 0)
        own.resize(dot);
    // Whole characters, as long as fit in stemLength UTF-16 units, those
    // that some system refuses in a name as _.
    std::string plain;
    int units = 0;
    for (size_t at = 0, from = 0; at < own.size(); from = at) {
        unsigned c = NextCharacter(own, at);
        units += c >= 0x10000 ? 2 : 1;
        if (units > stemLength)
            break;
        bool refused = c < 0x20 || c == 0x7F || (c < 0x80 && strchr("\\/:*?\"<>|", (int)c));
        plain += refused ? std::string("_") : own.substr(from, at - from);
    }
    if (DeviceName(plain))
        plain.insert(plain.find('.') == std::string::npos ? plain.size() : plain.find('.'), "_");
    std::string stem = plain;
    for (int n = 2;; n++) {
        if (taken.insert(CaseKey(folder + stem)).second)
            return stem;
        stem = plain + "_" + std::to_string(n);
    }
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

// Runs a program of the table; tick, when given, after every tick.
static Course Run(const ReportRules &rules, int program, const std::function<void(long long)> &tick)
{
    Course c;
    c.trail.assign(1, TrailPoint{0, 0, 0});
    c.steps.assign(1, StepRun{0, 0, false});
    c.run = RunTrail(program, rules.marker, rules.maxTicks, [&](long long t, bool motion) {
        if (tick)
            tick(t);
        if (currentStep != c.steps.back().step)
            c.steps.push_back(StepRun{t, currentStep, false});
        if (motion) {
            c.trail.push_back(TrailPoint{t, posX, posY});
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

// The pictures of the run that the view holds now.
static void TakePictures(const ReportRules &rules, const Trail *reference, RowPictures &p)
{
    p.trail = TrailPicture(false, 0, 0, p.width, p.height);
    if (reference)
        DrawReferenceUnder(p.trail, p.width, *reference);
    p.zoom.clear();
    if (rules.zoom)
        p.zoom = TrailPicture(true, rules.zx, rules.zy, p.width, p.height);
    p.small.clear();
    if (rules.smallPictures)
        p.small = SmallPicture(p.trail, p.width, p.height, p.smallWidth, p.smallHeight);
}

// What StartClass keeps for ReportFile.
static ReportRules classRules;
static std::vector<ClassFile> classSolutions;
static std::vector<std::array<Course, 10>> solutionRuns;
static std::set<std::u32string> stems;

void StartClass(const std::vector<ClassFile> &files, const std::vector<ClassFile> &solutions,
                const ReportRules &given)
{
    classRules = given;
    if (classRules.choosePrograms)
        ChoosePrograms(files,
                       classRules.referenceProgram < 0 ? solutions : std::vector<ClassFile>(),
                       classRules.run);
    classSolutions = solutions;
    solutionRuns.assign(solutions.size(), std::array<Course, 10>());
    for (size_t k = 0; k < solutions.size(); k++) {
        Load(solutions[k]);
        for (int p = 0; p < 10; p++)
            if (classRules.referenceProgram < 0 ? classRules.run[p]
                                                : p == classRules.referenceProgram)
                solutionRuns[k][p] = Run(classRules, p, nullptr);
    }
    stems.clear();
}

void ReportFile(const std::vector<ClassFile> &files, size_t i, const RowMade &made,
                const TickMade &tick, std::vector<ReportRow> &rows)
{
    const ClassFile &file = files[i];
    ReportRow row = {};
    row.file = file.name;
    row.refusal = Refusal(file);
    if (!row.refusal.empty()) {
        made(i, row, NULL);
        rows.push_back(row);
        return;
    }
    Load(file);
    unsigned work = ProgramsWithWork();
    std::string stem = PictureStem(file.folder, file.name, stems);
    for (int p = 0; p < 10; p++) {
        if (!classRules.run[p])
            continue;
        Course run = Run(classRules, p, tick ? [&](long long t) { tick(i, p, t); }
                                             : std::function<void(long long)>());
        row.program = p;
        row.run = run.run;
        row.otherWork = work >> p & 1 ? 0 : work;
        int q = classRules.referenceProgram < 0 ? p : classRules.referenceProgram;
        size_t nearest = 0;
        for (size_t k = 0; k < classSolutions.size(); k++) {
            TrailComparison c = Compare(run, solutionRuns[k][q], classRules.tolerance);
            if (k == 0 || FartherOff(row.comparison, c)) {
                row.comparison = c;
                nearest = k;
            }
        }
        row.solution = classSolutions.empty() ? "" : classSolutions[nearest].name;
        RowPictures pictures;
        pictures.name = stem + "-" + std::to_string(p);
        TakePictures(classRules, classSolutions.empty() ? NULL : &solutionRuns[nearest][q].trail,
                     pictures);
        row.picture = row.zoomPicture = row.smallPicture = row.pictureFailure = "";
        made(i, row, &pictures);
        rows.push_back(row);
    }
}

std::vector<ReportRow> ReportClass(const std::vector<ClassFile> &files,
                                   const std::vector<ClassFile> &solutions,
                                   const ReportRules &given, const RowMade &made,
                                   const TickMade &tick)
{
    StartClass(files, solutions, given);
    std::vector<ReportRow> rows;
    for (size_t i = 0; i < files.size(); i++)
        ReportFile(files, i, made, tick, rows);
    return rows;
}
