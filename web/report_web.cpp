// What the class report page calls: the files that the teacher chose, run,
// compared and pictured by wegu-trail's rules, its report page and
// summary.csv.
#include "program/program_table.h"
#include "trail/name_order.h"
#include "trail/report_order.h"
#include "trail/report_rules.h"
#include "trail/summary_csv.h"
#include "trail/trail_report.h"
#include "trail/trail_run.h"
#include <algorithm>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Hands the page a picture of the report: its file name, and its pixels
// (0x00RRGGBB, top row first), which the page copies before it returns.
extern "C" __attribute__((import_module("page"), import_name("picture"))) void
TakePicture(const char *name, int nameLength, const uint32_t *pixels, int width, int height);

static std::string buffer;  // what the page writes in for the next call
static std::vector<ClassFile> files, solutions;
static std::vector<std::string> ownNames;  // each file's own name, without its folder
static std::string refusal, page, csv;

EXPORT(init) void Init() { InitTrail(); }

// A buffer of size bytes for the next call.
EXPORT(buffer) char *Buffer(int size)
{
    buffer.assign(size, '\0');
    return &buffer[0];
}

// The file in the buffer: its name as the report shows it (nameLength bytes
// of UTF-8), then its bytes, or when unreadable, why.
static ClassFile Take(int nameLength, bool unreadable)
{
    ClassFile file;
    file.name = buffer.substr(0, nameLength);
    std::string rest = buffer.substr(nameLength);
    if (unreadable)
        file.refusal = rest;
    else
        file.bytes.assign(rest.begin(), rest.end());
    return file;
}

EXPORT(clear_files) void ClearFiles()
{
    files.clear();
    ownNames.clear();
}
// A file in the buffer, its own name the last ownLength bytes of its name.
EXPORT(add_file) void AddFile(int nameLength, int unreadable, int ownLength)
{
    files.push_back(Take(nameLength, unreadable));
    ownNames.push_back(files.back().name.substr(nameLength - ownLength));
}

EXPORT(clear_solutions) void ClearSolutions() { solutions.clear(); }
// A solution in the buffer, as add_file takes a file. Gives why it is
// refused, empty when it is not (and then compared with).
EXPORT(add_solution) const char *AddSolution(int nameLength, int unreadable)
{
    ClassFile solution = Take(nameLength, unreadable);
    refusal = Refusal(solution);
    if (refusal.empty())
        solutions.push_back(solution);
    return refusal.c_str();
}

// Wegu's words for a file of size bytes when it is larger than a program
// file, empty otherwise: the page refuses such a file without reading it.
// A smaller one is read, so that a file that is gone is told from an empty one.
EXPORT(size_refusal) const char *LargeFileRefusal(double size)
{
    refusal = size > sizeof(ProgramTable) ? SizeRefusal((long long)size) : "";
    return refusal.c_str();
}

static bool NamedFirst(const ClassFile &a, const ClassFile &b)
{
    return CompareNames(a.name, b.name) < 0;
}

static std::vector<ClassFile> students;
static std::vector<ReportRow> rows;
static ReportRules rules;
static std::string folder, made;

// Starts the report of the files and the solutions, run and compared as
// wegu-trail's options --tolerance, --compare-program (referenceProgram; -1
// for the same program) and --all ask; without all, the programs that
// ChoosePrograms chooses. The buffer holds the class folder's name
// (folderLength bytes), then when the report is made. Gives how many files
// report_file then takes, one at a time.
EXPORT(start_report) int StartReport(int folderLength, double tolerance, int referenceProgram,
                                     int all)
{
    // A browser gives no path: a solution is the file of the class with its
    // name and bytes.
    students.clear();
    for (size_t i = 0; i < files.size(); i++)
        if (!files[i].refusal.empty() ||
            std::none_of(solutions.begin(), solutions.end(), [&](const ClassFile &s) {
                return ownNames[i] == s.name && files[i].bytes == s.bytes;
            }))
            students.push_back(files[i]);
    std::stable_sort(students.begin(), students.end(), NamedFirst);
    // The solutions too, as wegu-trail takes a folder of them.
    std::stable_sort(solutions.begin(), solutions.end(), NamedFirst);
    folder = buffer.substr(0, folderLength);
    made = buffer.substr(folderLength);
    rows.clear();
    rules = ReportRules();
    rules.tolerance = tolerance;
    rules.referenceProgram = referenceProgram;
    std::fill(rules.run, rules.run + 10, all != 0);
    rules.choosePrograms = !all;
    rules.smallPictures = true;
    StartClass(students, solutions, rules);
    return (int)students.size();
}

// The rows of the report's file i, after handing over every picture that
// they name.
EXPORT(report_file) void ReportFileAt(int i)
{
    ReportFile(students, (size_t)i, [](size_t, ReportRow &row, const RowPictures *p) {
        if (!p)
            return;
        row.picture = p->name + ".png";
        row.smallPicture = p->name + "-small.png";
        TakePicture(row.picture.data(), (int)row.picture.size(), p->trail.data(), p->width,
                    p->height);
        TakePicture(row.smallPicture.data(), (int)row.smallPicture.size(), p->small.data(),
                    p->smallWidth, p->smallHeight);
    }, nullptr, rows);
}

// The page of the report, once report_file has taken every file, in UTF-8.
EXPORT(finish_report) const char *FinishReport()
{
    std::vector<std::string> names;
    for (const ClassFile &s : solutions)
        names.push_back(s.name);
    page = ReportPage({names, solutions.empty() ? -1 : rules.referenceProgram, rules.tolerance,
                       folder, made},
                      rows);
    OrderWorstFirst(rows, !solutions.empty());
    csv = SummaryCsv(rows, !solutions.empty());
    return page.c_str();
}

// summary.csv of the last report, and its size in bytes.
EXPORT(summary_csv) const char *Csv() { return csv.data(); }
EXPORT(summary_csv_size) int CsvSize() { return (int)csv.size(); }
