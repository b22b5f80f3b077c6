// The class report's rules as a teacher meets them, the same in wegu-trail
// and in the browser: what the page's head and summary count and say, the
// pictures' names whatever the students' files are called, and summary.csv's
// guards.
#include "program/program_table.h"
#include "trail/report_rules.h"
#include "trail/summary_csv.h"
#include "trail/trail_report.h"
#include "trail/trail_run.h"
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <windows.h>

namespace {

// A program file of the steps given, each {program, step, left, right}.
ClassFile File(const std::string &name, std::initializer_list<std::array<int, 4>> steps)
{
    ProgramTable table = {};
    for (const std::array<int, 4> &s : steps)
        table[s[0]][s[1]] = ProgramStep{s[2], s[3]};
    ClassFile file;
    file.name = name;
    file.bytes.assign((const uint8_t *)table, (const uint8_t *)table + sizeof table);
    return file;
}

// The page of the class, the programs chosen as both tools choose them.
std::string Page(const std::vector<ClassFile> &files, const std::vector<ClassFile> &solutions)
{
    InitTrail();
    ReportRules rules;
    rules.choosePrograms = true;
    std::vector<ReportRow> rows =
        ReportClass(files, solutions, rules, [](size_t, ReportRow &, const RowPictures *) {});
    std::vector<std::string> names;
    for (const ClassFile &s : solutions)
        names.push_back(s.name);
    return ReportPage({names, -1, rules.tolerance, "", "now"}, rows);
}

size_t Count(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

// A file whose first run has the solution's trail and whose second stops
// after step 0 while the solution goes on counts as one that parts, in step
// 0, the last step it moved in (not the empty step it stood in then).
TEST(ReportRules, TheSummaryCountsAFileByItsFarthestRunAndItsLastMovingStep)
{
    ClassFile solution = File("solution.pps", {{0, 0, 39, 39}, {1, 0, 78, 78}});
    std::string page = Page({File("a.pps", {{0, 0, 39, 39}, {1, 0, 39, 39}})}, {solution});
    EXPECT_NE(page.find("<strong>1 file</strong>: 0 with the <span class=\"same\">same trail</span>, "
                        "0 <span class=\"close\">close</span>, 1 that <span class=\"parts\">part</span> "
                        "(in step 0), 0 <span class=\"empty\">empty</span>, none refused."),
              std::string::npos)
        << page;
}

// The head counts the runs: a class of empty files without a solution runs
// program 0 of each; refused files alone make no run.
TEST(ReportRules, TheHeadCountsTheRunsAndTheRefusedFiles)
{
    ClassFile refused;
    refused.name = "short.pps";
    refused.bytes.assign(1599, 0);
    const struct {
        std::vector<ClassFile> files;
        const char *head;
        size_t rows;
    } cases[] = {
        {{File("a.pps", {}), File("b.pps", {})}, "<p>2 runs.", 2},
        {{File("a.pps", {{3, 0, 39, 39}})}, "<p>1 run.", 1},
        {{refused}, "<p>0 runs, 1 file refused.", 1},
    };
    for (const auto &c : cases) {
        std::string page = Page(c.files, {});
        EXPECT_NE(page.find(c.head), std::string::npos) << c.head << "\n" << page;
        EXPECT_EQ(Count(page, "<tr "), c.rows) << c.head;
    }
}

std::wstring Wide(const std::string &utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &wide[0],
                                    (int)wide.size()));
    return wide;
}

// Whether Windows takes the name for a device, as CON or LPT1.txt.
bool DeviceName(std::wstring name)
{
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (const wchar_t *d : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (CompareStringOrdinal(name.c_str(), -1, d, -1, TRUE) == CSTR_EQUAL)
            return true;
    return name.size() == 4 &&
           (CompareStringOrdinal(name.c_str(), 3, L"COM", 3, TRUE) == CSTR_EQUAL ||
            CompareStringOrdinal(name.c_str(), 3, L"LPT", 3, TRUE) == CSTR_EQUAL) &&
           wcschr(L"0123456789\u00B9\u00B2\u00B3", name[3]);
}

// Files named as a Mac, Linux or a browser allows give pictures that each
// system can write and unpack: at most 255 bytes, no character that one of
// them refuses, no device name, short enough that the zip's folder, unpacked
// into a folder of its own name, and a picture's name fit in Windows' 259
// characters of a path from C:\Users\ + 20 characters + \Downloads\; and no
// two that Windows takes for one (capitals or not, in any alphabet).
TEST(PictureStem, NamesThatEverySystemWritesAndTellsApart)
{
    const std::string names[] = {
        std::string(250, 'a') + ".pps",
        [] { std::string s; for (int i = 0; i < 84; i++) s += "\xe5\xbc\xa0"; return s; }(),  // 张 x 84
        [] { std::string s; for (int i = 0; i < 60; i++) s += "\xf0\x9f\xa6\x94"; return s; }(),  // 🦔 x 60
        "a\tb.pps", "a\rb.pps", "a\nb.pps", "a_b.pps", "\t=1+1.pps", "=1+1.pps",
        "a?b.pps", "\"a\" <b> c|d*e.pps", "a\x7f.pps",
        "CON.pps", "con.x.pps", "Lpt1 .txt.pps", "COM\xc2\xb9.pps", "nul",
        "\xd0\x87\xd0\xb6\xd0\xb0\xd0\xba.pps",  // Їжак
        "\xd1\x97\xd0\xb6\xd0\xb0\xd0\xba.pps",  // їжак
        "dot..pps", "space .pps",
    };
    const size_t downloads = strlen("C:\\Users\\") + 20 + strlen("\\Downloads\\");
    const size_t folder = strlen("Wegu report 2027-01-02 15.13.57 (2)\\");
    std::set<std::u32string> taken;
    std::vector<std::wstring> made;
    for (const std::string &name : names) {
        std::string stem = PictureStem("", name, taken);
        for (const char *end : {"-9.png", "-9-zoom.png", "-9-small.png"}) {
            std::string picture = stem + end;
            std::wstring wide = Wide(picture);
            EXPECT_LE(picture.size(), 255u) << name;
            EXPECT_LE(downloads + 2 * folder + wide.size(), 259u) << name;
            EXPECT_EQ(wide.find_first_of(L"\\/:*?\"<>|\x7f"), std::wstring::npos) << name;
            for (wchar_t c : wide)
                EXPECT_GE(c, 0x20) << name;
            EXPECT_FALSE(DeviceName(wide)) << name;
            for (const std::wstring &other : made)
                EXPECT_NE(CompareStringOrdinal(wide.c_str(), -1, other.c_str(), -1, TRUE), CSTR_EQUAL)
                    << name << " gives a picture name of another file's";
            made.push_back(wide);
        }
    }
}

// summary.csv guards every field that a spreadsheet would take for a
// formula, a tab or CR before one included, and keeps every character.
TEST(SummaryCsv, FormulaLikeNamesAreGuardedAndEveryCharacterKept)
{
    const struct {
        const char *name, *field;
    } cases[] = {
        {"=1+1.pps", "'=1+1.pps"},   {"+x.pps", "'+x.pps"},   {"-x.pps", "'-x.pps"},
        {"@x.pps", "'@x.pps"},       {"\t=x.pps", "\"'\t=x.pps\""}, {"\r=x.pps", "\"'\r=x.pps\""},
        {"x=@.pps", "x=@.pps"},
        {"\xf0\x9f\xa6\x94 \xd0\x87\xd0\xb6\xd0\xb0\xd0\xba.pps", "\xf0\x9f\xa6\x94 \xd0\x87\xd0\xb6\xd0\xb0\xd0\xba.pps"},  // 🦔 Їжак
    };
    std::vector<ReportRow> rows;
    for (const auto &c : cases) {
        ReportRow row = {};
        row.file = c.name;
        row.refusal = "refused";
        rows.push_back(row);
    }
    std::string csv = SummaryCsv(rows, false);
    ASSERT_EQ(csv.substr(0, 2), "\xFF\xFE");
    std::wstring wide((const wchar_t *)(csv.data() + 2), (csv.size() - 2) / 2);
    std::vector<std::wstring> lines;
    for (size_t at = 0, end; (end = wide.find(L"\r\n", at)) != std::wstring::npos; at = end + 2)
        lines.push_back(wide.substr(at, end - at));
    ASSERT_EQ(lines.size(), 1 + rows.size());
    for (size_t i = 0; i < rows.size(); i++) {
        std::wstring field = Wide(cases[i].field);
        EXPECT_EQ(lines[1 + i].substr(0, field.size() + 1), field + L"\t") << cases[i].name;
    }
}

}  // namespace
