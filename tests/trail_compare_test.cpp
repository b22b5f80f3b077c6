// The comparison of two trails against a plain search of every segment.
#include "trail/trail_compare.h"
#include "trail/name_order.h"
#include "trail/report_rules.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <math.h>
#include <random>

namespace {

double PlainDistance(const TrailPoint &p, const Trail &t)
{
    double best = INFINITY;
    for (size_t s = 0; s + 1 < std::max<size_t>(t.size(), 2); s++) {
        const TrailPoint &a = t[s], &b = t[std::min(s + 1, t.size() - 1)];
        double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
        double px = (double)p.x - a.x, py = (double)p.y - a.y;
        double length2 = dx * dx + dy * dy;
        double u = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, sqrt((px - u * dx) * (px - u * dx) + (py - u * dy) * (py - u * dy)));
    }
    return best;
}

// A robot's trail: short moves as ticks make them, turns, turns on the spot,
// now and then a long jump, kept inside the arena, from (x, y). The moves
// are scale long (a robot that spins in place moves by millionths of a unit
// or less), and still is the share of ticks that do not move it.
Trail RandomTrail(std::mt19937 &random, size_t points, double scale, double still, float x0,
                  float y0)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Trail t = {{0, x0, y0}};
    double heading = unit(random) * 6.3, x = x0, y = y0;
    for (size_t i = 1; i < points; i++) {
        double r = unit(random), step = r < still          ? 0
                                        : r < still + 0.02 ? 40 * scale * unit(random)
                                                           : 0.6 * scale * unit(random);
        heading += (unit(random) - 0.5) * (unit(random) < 0.8 ? 0.3 : 3);
        x = std::clamp(x + step * cos(heading), -60.0, 60.0);
        y = std::clamp(y + step * sin(heading), -60.0, 60.0);
        t.push_back({t.back().tick + 1 + (unit(random) < 0.05), (float)x, (float)y});
    }
    return t;
}

// Trails of every kind, each against a near copy and against another: a
// robot that drives, one that mostly stands still, one that spins in place
// (a cloud of points millionths apart, the distances as small, or a
// millionth of that), by the wall; and one that spins against one that drives.
TEST(TrailCompare, EqualsASearchOfEverySegment)
{
    struct Kind {
        double scale, still;
        float x, y;
    };
    const Kind drives = {1, 0.1, 0, 0}, stands = {1, 0.9, 0, 0}, spins = {1e-7, 0.1, 0, 0},
               barely = {1e-13, 0.1, 0, 0}, wall = {1e-4, 0.5, 60, -12.5f};
    const Kind pairs[][2] = {{drives, drives}, {stands, stands}, {spins, spins}, {wall, wall},
                             {spins, drives}, {barely, drives}, {drives, barely}};
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> length(1, 400);
    const double tolerances[] = {0, 0.5, 1, 5};
    for (int n = 0; n < 700; n++) {
        const Kind &k = pairs[n / 2 % 7][0], &l = pairs[n / 2 % 7][1];
        Trail a = RandomTrail(random, length(random), k.scale, k.still, k.x, k.y), b;
        if (n % 2) {  // a near copy that leaves the path somewhere
            b = a;
            for (size_t i = std::uniform_int_distribution<size_t>(0, b.size() - 1)(random);
                 i < b.size(); i++)
                b[i].y += (float)(0.01 * k.scale) * (float)(i % 50);
        } else {
            b = RandomTrail(random, length(random), l.scale, l.still, l.x, l.y);
        }
        double tolerance = tolerances[n % 4] * k.scale;
        TrailComparison c = CompareTrails(a, b, tolerance);
        double largest = 0;
        long long part = -1;
        for (const Trail *from : {&a, &b})
            for (const TrailPoint &p : *from) {
                double d = PlainDistance(p, from == &a ? b : a);
                largest = std::max(largest, d);
                if (d > tolerance && (part < 0 || p.tick < part))
                    part = p.tick;
            }
        ASSERT_EQ(c.largestDistance, largest) << "pair " << n;
        ASSERT_EQ(c.partTick, part) << "pair " << n;
        ASSERT_EQ(c.endDistance,
                  hypot((double)a.back().x - b.back().x, (double)a.back().y - b.back().y));
    }
}

// Each list in the order a person lists the names.
TEST(NameOrder, DigitsAsNumbersCapitalsOrNotAccentsBesideTheirLetter)
{
    const std::vector<std::vector<std::string>> lists = {
        {"student1.pps", "student2.pps", "student10.pps", "student010b.pps", "Student11.pps"},
        {"Anna.pps", "anna.pps", "Bert.pps", "bert2.pps"},
        {"\xc3\x89lodie.pps", "Emil.pps", "Eva.pps", "Zo\xc3\xab.pps", "Zoe2.pps", "Zorro.pps"},
        {"Jiri.pps", "Ji\xc5\x99\xc3\xad.pps", "Jiro.pps"},  // Jiří folded is "JIRI"
        {"\xc3\x98yvind.pps", "Paul.pps", "\xc5\xa0imon.pps", "Tom.pps", "\xe5\xbc\xa0\xe4\xbc\x9f.pps"},
        {"a 2", "a 10", "a10", "ab"},
    };
    for (const auto &list : lists)
        for (size_t i = 0; i < list.size(); i++)
            for (size_t j = 0; j < list.size(); j++) {
                int order = CompareNames(list[i], list[j]);
                EXPECT_EQ(order < 0, i < j) << list[i] << " against " << list[j];
                EXPECT_EQ(order == 0, i == j) << list[i] << " against " << list[j];
            }
}

// Pictures of two files whose names a file system that ignores case takes
// for one get names of their own; names that differ otherwise, or lie in
// other folders, keep theirs.
TEST(PictureStem, CapitalsOrNotInAnyAlphabetMakeTheSecondStemNew)
{
    const struct {
        const char *folder, *name, *stem;
    } files[] = {
        {"", "Anna.pps", "Anna"},
        {"", "anna.pps", "anna_2"},
        {"", "ANNA", "ANNA_3"},
        {"", "\\x\\Anna_2.pps", "Anna_2_2"},  // the stem that anna.pps took
        {"other\\", "anna.pps", "anna"},
        {"", "\xc3\x89lodie.pps", "\xc3\x89lodie"},    // Élodie
        {"", "\xc3\xa9lodie.pps", "\xc3\xa9lodie_2"},  // élodie
        {"", "Elodie.pps", "Elodie"},                   // another letter: another name
        {"", "\xc5\xa0imon.pps", "\xc5\xa0imon"},      // Šimon
        {"", "\xc5\xa1imon.pps", "\xc5\xa1imon_2"},    // šimon
        {"", "\xc4\xbdubo", "\xc4\xbdubo"},            // Ľubo, a capital at an odd place
        {"", "\xc4\xbeubo", "\xc4\xbeubo_2"},          // ľubo
        {"", "\xd0\x96\xd0\xbe\xd1\x80\xd0\xb0.pps", "\xd0\x96\xd0\xbe\xd1\x80\xd0\xb0"},  // Жора
        {"", "\xd0\xb6\xd0\xbe\xd1\x80\xd0\xb0.pps", "\xd0\xb6\xd0\xbe\xd1\x80\xd0\xb0_2"},  // жора
        {"", "\xce\xa3\xce\xbf\xcf\x86\xce\xaf\xce\xb1", "\xce\xa3\xce\xbf\xcf\x86\xce\xaf\xce\xb1"},  // Σοφία
        {"", "\xcf\x83\xce\xbf\xcf\x86\xce\xaf\xce\xb1", "\xcf\x83\xce\xbf\xcf\x86\xce\xaf\xce\xb1_2"},  // σοφία
        {"", "\xe5\xbc\xa0\xe4\xbc\x9f.pps", "\xe5\xbc\xa0\xe4\xbc\x9f"},  // 张伟
    };
    std::set<std::u32string> taken;
    for (const auto &f : files)
        EXPECT_EQ(PictureStem(f.folder, f.name, taken), f.stem) << f.folder << f.name;
}

// Where the compared run stood when the trails parted, as the words say it.
TEST(TrailCompare, TheVerdictNamesThePlaceToLook)
{
    TrailComparison same = CompareTrails({{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {2, 1, 0}}, 1);
    TrailComparison close = CompareTrails({{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1.5f, 0}}, 1);
    TrailComparison parts = CompareTrails({{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 9, 0}}, 1);
    EXPECT_TRUE(same.sameTrail);  // the same points, whatever the ticks
    EXPECT_EQ(VerdictText(same), "same trail");
    EXPECT_EQ(VerdictText(close), "close");
    ASSERT_EQ(parts.partTick, 1);
    auto with = [&](bool empty, int step, int lastMoving, bool stopped, long long end) {
        TrailComparison c = parts;
        c.emptyRun = empty;
        c.partStep = step;
        c.lastMovingStep = lastMoving;
        c.stopped = stopped;
        c.referenceEnd = end;
        return VerdictText(c);
    };
    EXPECT_EQ(with(false, 2, 2, false, -1), "parts at tick 1, in step 2");
    EXPECT_EQ(with(false, 8, 5, false, -1), "parts at tick 1, in step 8, which is empty, after step 5");
    EXPECT_EQ(with(false, 8, 5, true, -1), "parts at tick 1, after its last step, 5: the solution goes on");
    EXPECT_EQ(with(false, 3, 3, false, 1), "parts at tick 1, in step 3: the solution ended at tick 1");
    EXPECT_EQ(with(true, 2, -1, true, -1), "empty");
    EXPECT_EQ(OtherWorkText(0, 0x0A), "program 0 is empty; programs 1 and 3 are not");
    EXPECT_EQ(OtherWorkText(2, 0x80), "program 2 is empty; program 7 is not");
    EXPECT_EQ(OtherWorkText(0, 0x32), "program 0 is empty; programs 1, 4 and 5 are not");
}

}  // namespace

// The summary says in which step most of the files that part part.
TEST(ReportPage, TheSummarySaysWhereMostFilesPart)
{
    const struct {
        std::vector<int> steps;  // a file that parts in each
        const char *words;
    } cases[] = {
        {{2}, "1 that <span class=\"parts\">part</span> (in step 2), "},
        {{2, 2}, "2 that <span class=\"parts\">part</span> (all in step 2), "},
        {{5, 2, 2}, "3 that <span class=\"parts\">part</span> (2 of them in step 2), "},
        {{5, 2, 9}, "3 that <span class=\"parts\">part</span> (1 each in steps 2, 5 and 9), "},
    };
    for (const auto &c : cases) {
        std::vector<ReportRow> rows;
        for (int step : c.steps) {
            ReportRow r = {};
            r.file = "student" + std::to_string(rows.size()) + ".pps";
            r.comparison.largestDistance = 5;
            r.comparison.partTick = 10;
            r.comparison.partStep = r.comparison.lastMovingStep = step;
            rows.push_back(r);
        }
        std::string page = ReportPage({{"solution.pps"}, -1, 1.0, "", "now"}, rows);
        std::string files = c.steps.size() == 1 ? "1 file" : std::to_string(c.steps.size()) + " files";
        EXPECT_NE(page.find(files + "</strong>: 0 with the "
                            "<span class=\"same\">same trail</span>, 0 <span class=\"close\">"
                            "close</span>, " + c.words),
                  std::string::npos)
            << page.substr(0, 1200);
    }
}
