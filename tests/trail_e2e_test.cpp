// wegu-trail run as a user runs it: its report lines, its limits, its exit
// status, and its picture against the real window's view after the same run.
#include "case_trace.h"
#include "display/layout.h"
#include "res/resource.h"
#include "test_folder.h"
#include "trail_process.h"
#include "wide_files.h"
#include "wegu_process.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

// Runs wegu-trail.exe with the arguments, without a console of its own.
Result Trail(const std::string &arguments)
{
    return RunCommand("\"" + BuildPath("wegu-trail.exe") + "\" " + arguments);
}

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// The lines of an output, without their line ends.
std::vector<std::string> Lines(std::string out)
{
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    std::vector<std::string> lines = Split(out, '\n');
    lines.pop_back();  // after the last line end
    return lines;
}

// The fields of a CSV row (file, program, tick, step, x, y, heading); a
// quoted field may hold commas.
std::vector<std::string> Fields(const std::string &row)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : row)
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    return fields;
}

class WeguTrail : public ::testing::Test {
protected:
    std::string dir = TestFolder("wegu_trail_test");
    // The folder for --out: a backslash before the closing quote would escape it.
    std::string Out() { return dir.substr(0, dir.size() - 1); }
    // A PPS file whose program 0 holds the steps, the rest zero.
    std::string Write(const char *name, const std::vector<std::pair<int, int>> &steps)
    {
        int32_t image[400] = {};
        for (size_t s = 0; s < steps.size(); s++) {
            image[2 * s] = steps[s].first;
            image[2 * s + 1] = steps[s].second;
        }
        std::string path = dir + name;
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(image, 1, sizeof image, f);
        fclose(f);
        return path;
    }
};

TEST_F(WeguTrail, NamesTheFirstCollidingStepAndTick)
{
    std::string wall = Write("wall.pps", {{390, 390}});
    std::string inside = Write("inside.pps", {{39, 20}, {39, 20}, {12, -12}, {-39, -39}});
    Result r = Trail("--marker 0 --out \"" + Out() + "\" \"" + wall + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("program 0: 201 ticks, x=60.000, y=0.000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("collision at step 0, tick 115"), std::string::npos) << r.out;
    r = Trail("--out \"" + Out() + "\" \"" + inside + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("no collision"), std::string::npos) << r.out;
    // Three steps of 15, 15 and 6 motion ticks and 20, one each to pass or end.
    EXPECT_NE(r.out.find("program 0: 76 ticks"), std::string::npos) << r.out;
}

TEST_F(WeguTrail, ReportsThirtyFilesAndNamesTheOneItCannotRead)
{
    std::string arguments = "--out \"" + Out() + "\"";
    for (int i = 0; i < 30; i++) {
        char name[32];
        snprintf(name, sizeof name, "student%02d.pps", i);
        arguments += " \"" + Write(name, {{39 + i, 39 - i}, {4 * i, 0}}) + "\"";
        if (i == 12)
            arguments += " \"" + dir + "missing.pps\"";
    }
    std::string small = dir + "small.pps";  // two steps only: not a program file
    ASSERT_TRUE(WriteBytes(small, std::vector<unsigned char>(16, 1)));
    arguments += " \"" + small + "\"";
    DWORD start = GetTickCount();
    Result r = Trail(arguments);
    printf("30 files in %lu ms\n", GetTickCount() - start);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.pps"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot read small.pps"
                         ": A Wegu program file holds exactly 1600 bytes, and this one holds 16."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("small.pps"), std::string::npos) << r.out;
    int lines = 0;
    for (size_t at = 0; (at = r.out.find("student", at)) != std::string::npos; at++)
        lines++;
    EXPECT_EQ(lines, 30) << r.out;
    EXPECT_NE(r.out.find("student29.pps: program 0:"), std::string::npos);
    EXPECT_EQ(GetFileAttributesA((dir + "student29-0.png").c_str()) == INVALID_FILE_ATTRIBUTES,
              false);
}

TEST_F(WeguTrail, EachProgramOfAllDrawsOnlyItsOwnTrail)
{
    std::string file = Write("two.pps", {{390, 390}});  // program 0 into the wall, the rest still
    Result r = Trail("--all --bmp --out \"" + Out() + "\" \"" + file + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    int red[2] = {};
    for (int p = 0; p < 2; p++) {
        std::string name = dir + "two-" + std::to_string(p) + ".bmp";
        HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        ASSERT_TRUE(bitmap) << name;
        HDC dc = CreateCompatibleDC(NULL);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int x = 175; x < 300; x++)  // right of the robot at the origin
            red[p] += GetPixel(dc, x, 160) == RGB(255, 0, 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    EXPECT_GT(red[0], 50);
    EXPECT_EQ(red[1], 0);
}

TEST_F(WeguTrail, StopsAtTheTickLimitAndListsEveryTickAsCsv)
{
    std::string endless = Write("endless.pps", {{2147483647, 2147483647}});
    Result r = Trail("--max-ticks 5000 --out \"" + Out() + "\" \"" + endless + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("5000 ticks (stopped at the tick limit)"), std::string::npos) << r.out;

    // A file name with a comma in it stays one field.
    std::string step = Write("step.pps", {{4, 0}}), comma = Write("Anna,Ben.pps", {{4, 0}});
    r = Trail("--csv --marker 0 --out \"" + Out() + "\" \"" + step + "\" \"" + comma + "\"");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("file,program,tick,step,x,y,heading"), std::string::npos);
    EXPECT_NE(r.out.find("step.pps,0,1,0,0.53"), std::string::npos) << r.out;
    // The report line goes to the error output: standard output is the CSV alone.
    EXPECT_NE(r.err.find("step.pps: program 0: 2 ticks"), std::string::npos) << r.err;
    for (const std::string &row : Lines(r.out))
        EXPECT_EQ(Fields(row).size(), 7u) << row;
    std::string last = Fields(Lines(r.out).back())[0];
    EXPECT_EQ(last.substr(last.size() - std::min(last.size(), (size_t)12)), "Anna,Ben.pps") << r.out;
}

TEST_F(WeguTrail, HelpListsEveryOptionAndEachMistakeNamesWhatItsOptionTakes)
{
    for (const char *help : {"--help", "-h"}) {
        Result r = Trail(help);
        EXPECT_EQ(r.code, 0) << help;
        EXPECT_EQ(r.err, "") << help;
        for (const char *text :
             {"--program N", "0 to 9 (default 0)", "--all", "--marker S", "0 to 19", "--zoom X,Y",
              "-60 to 60", "--bmp", "--csv", "--max-ticks N", "(default 1000000)", "--out DIR",
              "--compare REF.pps", "--compare-program N", "--tolerance T", "(default 1.0)",
              "--report FILE.html", "Exit status: 0", "2 for a usage error", "\"same trail\"",
              "\"close\"", "\"parts at tick N, in step S\"", "\"empty\"",
              "far apart the end points are", "the farthest any point of one trail lies",
              "the second can be the smaller"})
            EXPECT_NE(r.out.find(text), std::string::npos) << help << " lacks " << text;
        for (const std::string &line : Lines(r.out))  // an 80-column console wraps none
            EXPECT_LT(line.size(), 80u) << line;
    }
    std::string file = "\"" + Write("any.pps", {{39, 39}}) + "\"";
    const struct {
        std::string arguments;
        const char *error;
    } mistakes[] = {
        {"--program 10 " + file, "--program takes 0 to 9, not \"10\""},
        {"--program", "--program takes 0 to 9, and nothing follows it"},
        {"--marker x " + file, "--marker takes a step, 0 to 19"},
        {"--zoom 61,0 " + file, "--zoom takes X,Y inside the arena, each -60 to 60"},
        {"--zoom 0,-60.5 " + file, "--zoom takes X,Y inside the arena"},
        {"--zoom 5 " + file, "--zoom takes X,Y inside the arena"},
        {"--max-ticks 0 " + file, "--max-ticks takes 1 to 1000000000"},
        {"--compare " + file + " --tolerance -1 " + file,
         "--tolerance takes world units, 0 or more"},
        {"--tolerance 2 " + file, "--tolerance needs --compare REF.pps"},
        {"--compare-program 3 " + file, "--compare-program needs --compare REF.pps"},
        {"--compare " + file + " --compare-program 10 " + file, "--compare-program takes 0 to 9"},
        {"--out x --report x\\r.html " + file, "--report puts the pictures beside the page"},
        {"--nope " + file, "there is no option --nope"},
        {"--all", "no PPS file given"},
    };
    for (const auto &m : mistakes) {
        Result r = Trail(m.arguments);
        EXPECT_EQ(r.code, 2) << m.arguments;
        EXPECT_NE(r.err.find(std::string("wegu-trail: ") + m.error), std::string::npos)
            << m.arguments << "\n"
            << r.err;
        EXPECT_EQ(r.out, "") << m.arguments;
    }
}

TEST_F(WeguTrail, MakesTheOutFolderAndNamesWhyAPictureCannotBeWritten)
{
    std::string file = Write("blocked.pps", {{39, 39}});
    std::string deep = dir + "made\\deeper";
    DeleteFileA((deep + "\\blocked-0.png").c_str());
    DeleteFileA((deep + "\\blocked_2-0.png").c_str());
    RemoveDirectoryA(deep.c_str());
    RemoveDirectoryA((dir + "made").c_str());
    ASSERT_EQ(GetFileAttributesA((dir + "made").c_str()), INVALID_FILE_ATTRIBUTES);
    Result r = Trail("--out \"" + deep + "\" \"" + file + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(GetFileAttributesA((deep + "\\blocked-0.png").c_str()), INVALID_FILE_ATTRIBUTES);

    // A file of the same name from another folder: its pictures get a name of their own.
    CreateDirectoryA((dir + "other").c_str(), NULL);
    std::string twin = dir + "other\\blocked.pps";
    ASSERT_TRUE(WriteBytes(twin, ReadBytes(file)));
    r = Trail("--out \"" + deep + "\" \"" + file + "\" \"" + twin + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(GetFileAttributesA((deep + "\\blocked_2-0.png").c_str()), INVALID_FILE_ATTRIBUTES);

    // A folder where the picture would go: the system refuses the file.
    std::string blocked = dir + "blocked-0.png";
    DeleteFileA(blocked.c_str());
    CreateDirectoryA(blocked.c_str(), NULL);
    r = Trail("--out \"" + Out() + "\" \"" + file + "\"");
    RemoveDirectoryA(blocked.c_str());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("blocked.pps: program 0: "), std::string::npos) << r.out;
    size_t at = r.err.find("wegu-trail: cannot write " + blocked + ": ");
    ASSERT_NE(at, std::string::npos) << r.err;
    std::string reason = r.err.substr(at + 27 + blocked.size());
    EXPECT_GT(reason.size(), 5u) << r.err;  // words, not a bare code
    EXPECT_EQ(reason.find("error 0x"), std::string::npos) << r.err;

    // A folder that cannot be made: a file stands in its way.
    r = Trail("--out \"" + file + "\\sub\" \"" + file + "\"");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot make the folder " + file + "\\sub: "), std::string::npos) << r.err;
}

// The page goes into a temporary file beside it that then replaces it: one
// that cannot be replaced stays as it was, and the call ends with 1.
TEST_F(WeguTrail, APageThatCannotBeReplacedStaysAsItWas)
{
    std::string file = Write("anna.pps", {{39, 39}}), page = dir + "index.html";
    SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(page.c_str());
    auto temporary = [&] {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((dir + "*.tmp").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        return search != INVALID_HANDLE_VALUE;
    };
    Result r = Trail("--report \"" + page + "\" \"" + file + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<unsigned char> first = ReadBytes(page);
    EXPECT_NE(std::string(first.begin(), first.end()).find("anna.pps"), std::string::npos);
    EXPECT_FALSE(temporary());

    std::string other = Write("bert.pps", {{39, 20}});
    SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_READONLY);
    r = Trail("--report \"" + page + "\" \"" + other + "\"");
    SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("wegu-trail: cannot write " + page + ": "), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(page), first);
    EXPECT_NE(GetFileAttributesA((dir + "bert-0.png").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(temporary());
}

TEST_F(WeguTrail, ComparesWithTheReferencesTrail)
{
    std::vector<std::pair<int, int>> steps = {{39, 39}, {12, -12}, {78, 78}, {30, 60}, {39, 39}};
    std::string reference = Write("reference.pps", steps);
    std::string copy = Write("copy.pps", steps);
    steps[2].second = 70;  // one step's value
    std::string changed = Write("changed.pps", steps);
    std::string compare = "--compare \"" + reference + "\" --out \"" + Out() + "\" ";

    Result r = Trail(compare + "\"" + copy + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("copy.pps: program 0: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", against reference.pps program 0: same trail\r\n"), std::string::npos)
        << r.out;

    // The changed step's first motion tick, from the poses after every tick.
    Result a = Trail("--csv --out \"" + Out() + "\" \"" + reference + "\"");
    Result b = Trail("--csv --out \"" + Out() + "\" \"" + changed + "\"");
    std::vector<std::string> ra = Lines(a.out), rb = Lines(b.out);
    auto at = [](const std::string &row) { return Fields(row)[4] + "," + Fields(row)[5]; };
    size_t first = 2;
    while (first < ra.size() && (Fields(ra[first])[3] != "2" || at(ra[first]) == at(ra[first - 1])))
        first++;
    ASSERT_LT(first, std::min(ra.size(), rb.size()));
    EXPECT_EQ(at(ra[first - 1]), at(rb[first - 1]));  // together until then
    EXPECT_NE(at(ra[first]), at(rb[first]));
    std::string tick = Fields(ra[first])[2];

    r = Trail(compare + "--tolerance 0 \"" + changed + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(": parts at tick " + tick + ", in step 2 ("), std::string::npos)
        << tick << r.out;
    // Within the default tolerance the robots part later in the same step.
    r = Trail(compare + "\"" + changed + "\"");
    size_t found = r.out.find("parts at tick ");
    ASSERT_NE(found, std::string::npos) << r.out;
    int part = atoi(r.out.c_str() + found + 14);
    EXPECT_GT(part, atoi(tick.c_str()));
    ASSERT_LT((size_t)part, rb.size());
    EXPECT_EQ(Fields(rb[part])[3], "2") << rb[part];
    EXPECT_EQ(r.out.find(", in step 2 (", found), found + 14 + std::to_string(part).size())
        << r.out;

    // --compare-program: the reference's program 3 is the copy's program 0.
    int32_t image[400] = {};
    image[3 * 40] = 39;
    image[3 * 40 + 1] = 20;
    std::string other = dir + "other.pps";
    ASSERT_TRUE(WriteBytes(
        other, std::vector<unsigned char>((unsigned char *)image, (unsigned char *)(image + 400))));
    std::string curve = Write("curve.pps", {{39, 20}});
    r = Trail("--compare \"" + other + "\" --compare-program 3 --out \"" + Out() + "\" \"" + curve +
              "\"");
    EXPECT_NE(r.out.find("other.pps program 3: same trail"), std::string::npos)
        << r.out;
    r = Trail("--compare \"" + other + "\" --out \"" + Out() + "\" \"" + curve + "\"");
    EXPECT_NE(r.out.find("other.pps program 0: parts at tick"), std::string::npos) << r.out;
}

// Trail distances that can be worked out by hand (39, 39 drives 10.449
// units ahead in 20 motion ticks), each way round, and where the runs part.
TEST_F(WeguTrail, MeasuresDistancesFromTheOtherTrailsPolyline)
{
    const struct {
        const char *options;
        std::vector<std::pair<int, int>> a, b;
        double end, largest;  // world units
        const char *part[2];  // a against b, b against a
    } cases[] = {
        // Straight on, once against twice: the longer one's second half lies
        // off the shorter trail from its first motion tick (tick 21 passes on
        // to the next step; the shorter one then passes its empty steps).
        {"", {{39, 39}}, {{39, 39}, {39, 39}}, 10.449, 10.449,
         {"parts at tick 22, after its last step, 0: the solution goes on (",
          "parts at tick 22, in step 1 ("}},
        // The same line in other ticks: every point of the one lies between
        // two points of the other, on its polyline; close, not the same trail.
        {"", {{39, 39}}, {{20, 20}, {19, 19}}, 0, 0, {": close (", ": close ("}},
        // A quarter turn on the spot first: the same run down instead of to
        // the right. The turn moves the centre a little from its first tick.
        {"", {{39, 39}}, {{12, -12}, {39, 39}}, 14.777, 10.449,
         {"parts at tick 1, in step 0 (", "parts at tick 1, in step 0 ("}},
        // Ended by the marker after step 0, the shorter run's tick 21: the
        // longer one drives on along the same line.
        {"--marker 0 ", {{39, 39}}, {{78, 78}}, 10.449, 10.449,
         {"parts at tick 21, after its last step, 0: the solution goes on (",
          "parts at tick 21, in step 0: the solution ended at tick 21 ("}},
    };
    for (const auto &c : cases)
        for (int way = 0; way < 2; way++) {
            std::string a = Write("a.pps", way ? c.b : c.a), b = Write("b.pps", way ? c.a : c.b);
            Result r = Trail(std::string(c.options) + "--tolerance 0.001 --compare \"" + b +
                             "\" --out \"" + Out() + "\" \"" + a + "\"");
            double end, largest;
            size_t at = r.out.find("(end points ");
            ASSERT_NE(at, std::string::npos) << r.out;
            ASSERT_EQ(sscanf(r.out.c_str() + at,
                             "(end points %lf apart, farthest point %lf from the other trail)",
                             &end, &largest),
                      2);
            EXPECT_NEAR(end, c.end, 0.0005) << r.out;
            EXPECT_NEAR(largest, c.largest, 0.0005) << r.out;
            EXPECT_NE(r.out.find(c.part[way]), std::string::npos) << r.out;
        }
}

// A square of sides 78 (20 world units), turned a quarter on the spot at
// each corner; sides of 80 lie within the tolerance of it.
std::vector<std::pair<int, int>> Square(int side, int sides = 4)
{
    std::vector<std::pair<int, int>> steps;
    for (int i = 0; i < sides; i++) {
        steps.push_back({side, side});
        if (i < 3 || sides < 4)
            steps.push_back({12, -12});
    }
    return steps;
}

// A class folder holding each case a teacher meets, against the solution's
// square: each run's line says what is true of it, with the file's name
// alone, in the order a person lists the names.
TEST_F(WeguTrail, EachRunOfAClassGetsTheAnswerThatIsTrueOfIt)
{
    CreateDirectoryA((dir + "class").c_str(), NULL);
    Write("class\\solution.pps", Square(78));
    std::vector<std::pair<int, int>> turned = Square(78);
    turned[2].second = 70;
    const struct {
        const char *name;
        std::vector<std::pair<int, int>> steps;
        const char *says;  // after "against solution.pps program 0: "
    } students[] = {
        {"student1.pps", turned, "parts at tick 65, in step 2 (end points "},
        {"student2.pps", Square(78), "same trail\r\n"},
        {"student10.pps", Square(80),
         "close (end points 0.000 apart, farthest point 0.758 from the other trail)\r\n"},
        // Three sides: the end points lie a side apart, but no point of the
        // solution's last side lies farther than half a side from the run's
        // trail, which holds both its ends.
        {"Student11.pps", Square(78, 3),
         "parts at tick 146, after its last step, 5: the solution goes on (end points 20.899 "
         "apart, farthest point 10.449 from the other trail)\r\n"},
        // It stays at the start: the square's far corner is farthest off.
        {"\xc3\x89lodie.pps", {},
         "empty (end points 0.006 apart, farthest point 29.557 from the other trail)\r\n"},
    };
    for (const auto &s : students)
        Write((std::string("class\\") + s.name).c_str(), s.steps);
    // The square in program 1 instead of program 0.
    std::vector<std::pair<int, int>> square = Square(78);
    int32_t image[400] = {};
    for (size_t i = 0; i < square.size(); i++) {
        image[40 + 2 * i] = square[i].first;
        image[40 + 2 * i + 1] = square[i].second;
    }
    ASSERT_TRUE(WriteBytes(dir + "class\\wrong program.pps",
                           std::vector<unsigned char>((unsigned char *)image, (unsigned char *)(image + 400))));
    Result r = Trail("--compare \"" + dir + "class\\solution.pps\" --out \"" + Out() + "\" \"" +
                     dir + "class\"");
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    const char *order[] = {"\xc3\x89lodie.pps", "student1.pps", "student2.pps", "student10.pps",
                           "Student11.pps", "wrong program.pps"};
    for (size_t i = 0; i < lines.size(); i++)
        EXPECT_EQ(lines[i].rfind(std::string(order[i]) + ": program 0: ", 0), 0u) << lines[i];
    for (const auto &s : students) {
        size_t line = r.out.find(std::string(s.name) + ": program 0: ");
        size_t at = r.out.find("against solution.pps program 0: ", line);
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_EQ(r.out.compare(at + 32, strlen(s.says), s.says), 0) << s.name << "\n" << r.out;
    }
    EXPECT_NE(r.out.find("wrong program.pps: program 0: 20 ticks, x=0.000, y=0.000, heading=0.0000000, no "
                         "collision, against solution.pps program 0: empty (end points "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("from the other trail); program 0 is empty; program 1 is not\r\n"),
              std::string::npos)
        << r.out;

    // A solution that is no program file stops the call before any folder
    // is made, the report's or the pictures'.
    ASSERT_TRUE(WriteBytes(dir + "broken.pps", std::vector<unsigned char>(16, 1)));
    for (std::string where : {"--report \"" + dir + "new\\report\\index.html\"",
                              "--out \"" + dir + "new\\pictures\""}) {
        RemoveFolders(dir + "new\\");
        RemoveDirectoryA((dir + "new").c_str());
        r = Trail("--compare \"" + dir + "broken.pps\" " + where + " \"" + dir + "class\"");
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("cannot read the reference broken.pps: A Wegu program file holds "
                             "exactly 1600 bytes, and this one holds 16."),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(GetFileAttributesA((dir + "new").c_str()), INVALID_FILE_ATTRIBUTES) << where;
    }
}

// A class of 30 against the teacher's file, with the page: the copies take
// the teacher's path, the changed ones part from it. (tools/bench.sh times
// this call against the one without the page and the comparison.)
TEST_F(WeguTrail, AClassAgainstTheTeachersFileGivesEachRunsComparison)
{
    std::vector<unsigned char> samples = ReadBytes(BuildPath("samples.pps"));
    ASSERT_EQ(samples.size(), 1600u);
    std::string folder = dir + "class\\";
    CreateDirectoryA(folder.c_str(), NULL);
    std::string files = WriteClass(folder, samples);
    Result r = Trail("--compare \"" + folder + "teacher.pps\" --report \"" + folder + "report\\index.html\"" + files);
    ASSERT_EQ(r.code, 0) << r.err;
    int same = 0;
    for (size_t at = 0; (at = r.out.find("same trail", at)) != std::string::npos; at++)
        same++;
    EXPECT_GE(same, 10) << r.out;
    EXPECT_NE(r.out.find("parts at tick"), std::string::npos) << r.out;
}

// A picture that wegu-trail wrote as BMP, pixel by pixel.
Capture Bitmap(const std::string &path)
{
    Capture c;
    HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!bitmap)
        return c;
    BITMAP size;
    GetObjectA(bitmap, sizeof size, &size);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    c = CaptureDC(dc, size.bmWidth, size.bmHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return c;
}

// --zoom X,Y pictures the area around the world point X,Y. The trail drives
// 10.449 ahead, turns a quarter on the spot and drives 20.9 on, so it passes
// (10.449, Y) for one sign of Y (which one, the normal picture shows): the
// middle of that point's zoom picture holds wheel marks, the other's none.
TEST_F(WeguTrail, TheZoomPictureShowsTheAreaAroundTheGivenPoint)
{
    std::string file = Write("corner.pps", {{39, 39}, {12, -12}, {78, 78}});
    Result r = Trail("--bmp --out \"" + Out() + "\" \"" + file + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    const Capture normal = Bitmap(dir + "corner-0.bmp");
    ASSERT_EQ(normal.width, 320);
    InitLayout();
    auto trailNear = [&](double y) {
        POINT p = ProjectNormal(10.449, y);
        for (int dy = -3; dy <= 3; dy++)
            for (int dx = -3; dx <= 3; dx++)
                if (normal.At(p.x + dx, p.y + dy) == RGB(255, 0, 0))
                    return true;
        return false;
    };
    ASSERT_NE(trailNear(10), trailNear(-10)) << "the trail passes one of the two points";
    const double passed = trailNear(10) ? 10 : -10;
    for (double y : {passed, -passed}) {
        CASE_TRACE(y);
        char zoom[64];
        snprintf(zoom, sizeof zoom, "--zoom 10.449,%g ", y);
        r = Trail(zoom + std::string("--bmp --out \"") + Out() + "\" \"" + file + "\"");
        ASSERT_EQ(r.code, 0) << r.err;
        const Capture c = Bitmap(dir + "corner-0-zoom.bmp");
        ASSERT_EQ(c.width, 320);
        int marks = 0;  // within 5 units (30 pixels) of the middle
        for (int py = 160 - 30; py <= 160 + 30; py++)
            for (int px = 160 - 30; px <= 160 + 30; px++)
                marks += c.At(px, py) == RGB(0, 0, 255) || c.At(px, py) == RGB(0, 255, 0);
        if (y == passed)
            EXPECT_GT(marks, 20);
        else
            EXPECT_EQ(marks, 0);
    }
}

TEST_F(WeguTrail, PictureEqualsTheWindowsViewAfterTheSameRun)
{
    std::vector<std::pair<int, int>> ring(8, {39, 20});
    std::string file = Write("ring.pps", ring);

    // The window: open the file, run it to its end, capture the view.
    Wegu w;
    ASSERT_TRUE(StartWegu(w));
    PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
    HWND open = FindWeguWindow(w, "Open");
    ASSERT_TRUE(open);
    HWND field = GetDlgItem(open, 0x47C) ? GetDlgItem(open, 0x47C) : GetDlgItem(open, 0x480);
    SendMessageA(field, WM_SETTEXT, 0, (LPARAM)file.c_str());
    PostMessageA(open, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(open); }));
    Sync(w);
    const char origin[] = "Robot Position :  x=0.000, y=0.000";
    Command(w, IDM_START);
    ASSERT_TRUE(WaitFor([&] { return WindowText(w.status) != origin; }));
    ASSERT_TRUE(WaitFor([&] { return WindowText(w.status) == origin; }));
    Capture window = CaptureClient(w.main);
    RECT status;  // the status bar covers the view's lowest rows
    GetWindowRect(w.status, &status);
    MapWindowPoints(NULL, w.main, (POINT *)&status, 2);
    EXPECT_EQ(CloseWegu(w), 0);

    Result r = Trail("--bmp --out \"" + Out() + "\" \"" + file + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    float x, y;
    size_t at = r.out.find("x=");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(sscanf(r.out.c_str() + at, "x=%f, y=%f", &x, &y), 2) << r.out;
    HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, (dir + "ring-0.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE);
    ASSERT_TRUE(bitmap);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);

    // Everything but the two robots: at the origin in the window, where the
    // last motion tick left it in the picture.
    InitLayout();
    POINT robot = ProjectNormal(x, y);
    auto nearRobot = [&](int px, int py) {
        return (abs(px - 160) <= 11 && abs(py - 160) <= 11) ||
               (abs(px - robot.x) <= 11 && abs(py - robot.y) <= 11);
    };
    int compared = 0, differ = 0, trail = 0;
    // The client area ends a few columns short of the view's right edge.
    for (int py = 0; py < std::min(321, (int)status.top); py++)
        for (int px = 0; px < std::min(320, window.width - 149); px++) {
            if (nearRobot(px, py))
                continue;
            COLORREF a = window.At(149 + px, py), b = GetPixel(dc, px, py);
            compared++;
            trail += b == RGB(255, 0, 0);
            if (a != b && differ++ < 5)
                ADD_FAILURE() << "pixel " << px << "," << py << ": window " << std::hex << a
                              << ", picture " << b;
        }
    EXPECT_EQ(differ, 0) << "of " << compared;
    EXPECT_GT(trail, 20);  // the ring is there to compare
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

const std::string jiri = "Ji\u0159\u00ED", oyvind = "\u00D8yvind", zhang = "\u5F20\u4F1F";

// Names outside code page 1252 as typed: in the lines printed, in the
// pictures' names, with --out and --report, and on the report page.
TEST_F(WeguTrail, NamesInEveryAlphabetAsTyped)
{
    RemoveFolders(dir);
    const std::string folder = dir + zhang + "\\";
    ASSERT_TRUE(MakeFolder(folder));
    for (const std::string &name : {jiri, oyvind})
        ASSERT_TRUE(CopyFileW(Wide(BuildPath("samples.pps")).c_str(), Wide(folder + name + ".pps").c_str(), FALSE));
    const std::string files = "\"" + folder + jiri + ".pps\" \"" + folder + oyvind + ".pps\"";
    const std::string pictures = dir + "\u56FE\u7247";
    Result r = Trail("--out \"" + pictures + "\" " + files);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(jiri + ".pps: program 0: 422 ticks"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(oyvind + ".pps: program 0: 422 ticks"), std::string::npos) << r.out;
    EXPECT_EQ(Listing(pictures + "\\"), (std::set<std::string>{jiri + "-0.png", oyvind + "-0.png"}));

    const std::string report = dir + "\u62A5\u544A\\";
    r = Trail("--compare \"" + folder + jiri + ".pps\" --report \"" + report + "index.html\" " + files);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Listing(report),
              (std::set<std::string>{"index.html", "summary.csv", jiri + "-0.png",
                                     jiri + "-0-small.png", oyvind + "-0.png", oyvind + "-0-small.png"}));
    std::vector<unsigned char> page = Bytes(report + "index.html");
    std::string html(page.begin(), page.end());
    for (const std::string &name : {jiri, oyvind})
        EXPECT_NE(html.find("<td><bdi>" + name + ".pps</bdi></td>"), std::string::npos) << name << "\n" << html;
    EXPECT_NE(html.find("Class folder: <bdi>" + folder.substr(0, folder.size() - 1) + "</bdi>. "),
              std::string::npos)
        << html;
}

// In a Windows command window wegu-trail's lines show the names as typed.
TEST_F(WeguTrail, ACommandWindowShowsTheNamesAsTyped)
{
    RemoveFolders(dir);
    const std::string folder = dir + zhang + "\\";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(CopyFileW(Wide(BuildPath("samples.pps")).c_str(), Wide(folder + jiri + ".pps").c_str(), FALSE));
    std::wstring command = L"cmd.exe /k " + Wide(BuildPath("wegu-trail.exe")) + L" " + Wide(jiri) + L".pps";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessW(NULL, &command[0], NULL, NULL, FALSE, CREATE_NEW_CONSOLE, NULL,
                               Wide(folder).c_str(), &si, &pi));
    const std::wstring expected = Wide(jiri) + L".pps: program 0: 422 ticks";
    std::wstring screen;
    FreeConsole();
    if (WaitFor([&] { return AttachConsole(pi.dwProcessId); })) {
        HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 NULL, OPEN_EXISTING, 0, NULL);
        WaitFor([&] {
            CONSOLE_SCREEN_BUFFER_INFO info;
            GetConsoleScreenBufferInfo(out, &info);
            screen.clear();
            for (SHORT y = 0; y <= info.dwCursorPosition.Y; y++) {
                std::wstring row(info.dwSize.X, L' ');
                DWORD got = 0;
                ReadConsoleOutputCharacterW(out, &row[0], info.dwSize.X, {0, y}, &got);
                screen += row.substr(0, got) + L"\n";
            }
            return screen.find(expected) != std::wstring::npos;
        });
        CloseHandle(out);
        FreeConsole();
    }
    TerminateProcess(pi.hProcess, 0);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_NE(screen.find(expected), std::wstring::npos) << Utf8(screen);
}

// The file a link of the page names, found as a browser finds it: the
// attribute's character references replaced (&amp; &lt; &gt; &quot; also
// without the semicolon, unless a letter, digit or = follows), spaces around
// it dropped, the part from # or ? on left out, and %XX taken as the byte XX
// of UTF-8.
std::wstring LinkedFile(const std::string &attribute)
{
    const char *const references[][2] = {
        {"&amp", "&"}, {"&lt", "<"}, {"&gt", ">"}, {"&quot", "\""}, {"&#39", "'"}};
    std::string url;
    for (size_t i = 0; i < attribute.size(); i++) {
        const char *const *found = NULL;
        size_t length = 1;
        for (const auto &r : references) {
            size_t n = strlen(r[0]);
            char next = i + n < attribute.size() ? attribute[i + n] : 0;
            if (!attribute.compare(i, n, r[0]) && (next == ';' || !(isalnum(next) || next == '='))) {
                found = r;
                length = n + (next == ';');
            }
        }
        url += found ? found[1] : attribute.substr(i, 1);
        i += length - 1;
    }
    url.erase(0, url.find_first_not_of(" \t\n\r\f"));
    url.erase(url.find_last_not_of(" \t\n\r\f") + 1);
    url = url.substr(0, std::min(url.find('#'), url.find('?')));
    std::string bytes;
    for (size_t i = 0; i < url.size(); i++)
        if (url[i] == '%' && i + 2 < url.size() && isxdigit((unsigned char)url[i + 1]) &&
            isxdigit((unsigned char)url[i + 2])) {
            bytes += (char)strtol(url.substr(i + 1, 2).c_str(), NULL, 16);
            i += 2;
        } else {
            bytes += url[i];
        }
    std::wstring name(bytes.size(), L'\0');
    name.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), &name[0],
                                    (int)name.size()));
    return name;
}

// Every picture the report page shows and links, for files whose names hold
// characters that URLs or HTML treat specially, is a file beside the page.
TEST_F(WeguTrail, ReportLinksFindThePicturesWhateverTheFileNames)
{
    const char *const names[] = {"100%41.pps", "team#1.pps", "Tom&amp;Jerry.pps", "my robot.pps",
                                 " first.pps"};
    std::string files, folder = dir + "report\\";
    for (const char *name : names)
        files += " \"" + Write(name, {{39, 20}}) + "\"";
    Result r = Trail("--report \"" + folder + "index.html\"" + files);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<unsigned char> bytes = ReadBytes(folder + "index.html");
    std::string page(bytes.begin(), bytes.end());
    std::wstring wideFolder(folder.begin(), folder.end());
    int links = 0;
    for (const std::string attribute : {" href=\"", " src=\""})
        for (size_t at = 0; (at = page.find(attribute, at)) != std::string::npos;) {
            at += attribute.size();
            std::string url = page.substr(at, page.find('"', at) - at);
            if (url[0] == '#')  // a place in the page
                continue;
            links++;
            std::wstring name = LinkedFile(url);
            DWORD attributes = GetFileAttributesW((wideFolder + name).c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
                << url << " names no file";
        }
    EXPECT_EQ(links, 3 * 5) << page;  // the picture, its link and the overview's small picture
}

// On a file system that ignores case, as Windows' does, A.pps and a.pps of
// two folders put their pictures into one folder under names of their own.
TEST_F(WeguTrail, NamesThatDifferOnlyInCaseKeepTheirOwnPictures)
{
    CreateDirectoryA((dir + "upper").c_str(), NULL);
    CreateDirectoryA((dir + "lower").c_str(), NULL);
    std::string upper = dir + "upper\\A.pps", lower = dir + "lower\\a.pps";
    ASSERT_TRUE(WriteBytes(upper, ReadBytes(Write("ahead.pps", {{390, 390}}))));
    ASSERT_TRUE(WriteBytes(lower, ReadBytes(Write("curve.pps", {{39, 20}}))));
    Result r = Trail("--out \"" + Out() + "\" \"" + dir + "ahead.pps\" \"" + dir + "curve.pps\"");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<unsigned char> ahead = ReadBytes(dir + "ahead-0.png"),
                                     curve = ReadBytes(dir + "curve-0.png");
    ASSERT_NE(ahead, curve);
    DeleteFileA((dir + "a-0.png").c_str());
    DeleteFileA((dir + "a_2-0.png").c_str());
    r = Trail("--out \"" + Out() + "\" \"" + upper + "\" \"" + lower + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(ReadBytes(dir + "A-0.png") == ahead) << "A-0.png is not the picture of A.pps";
    EXPECT_TRUE(ReadBytes(dir + "a_2-0.png") == curve) << "a_2-0.png is not the picture of a.pps";
}

// A report page that cannot be written is a failure, named with its reason;
// the runs are still reported and their pictures written.
TEST_F(WeguTrail, AReportThatCannotBeWrittenExitsWithOne)
{
    std::string file = Write("run.pps", {{39, 39}});
    // A folder in the way of the page, then of summary.csv: the other is written.
    for (const char *blocked : {"page.html", "summary.csv"}) {
        std::string page = dir + "page.html", folder = dir + blocked;
        std::string other = dir + (blocked == std::string("page.html") ? "summary.csv" : "page.html");
        DeleteFileA(other.c_str());
        DeleteFileA(folder.c_str());
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), NULL)) << folder;
        Result r = Trail("--report \"" + page + "\" \"" + file + "\"");
        RemoveDirectoryA(folder.c_str());
        EXPECT_EQ(r.code, 1) << blocked;
        EXPECT_NE(r.out.find("run.pps: program 0: "), std::string::npos) << r.out;
        EXPECT_NE(r.err.find("wegu-trail: cannot write " + folder + ": "), std::string::npos)
            << r.err;
        EXPECT_NE(GetFileAttributesA((dir + "run-0.png").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributesA(other.c_str()), INVALID_FILE_ATTRIBUTES) << other;
    }
}

}  // namespace
