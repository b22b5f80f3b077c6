// wegu-trail as a teacher on Windows meets it: wildcards and folders typed in
// a command window, a drop onto it in Explorer, a double-click with its real
// dialogs, the page handed to the browser, and the console window that waits
// for Enter only when it is wegu-trail's own.
#include "test_folder.h"
#include "trail_process.h"
#include "wegu_process.h"
#include "wide_files.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <shlobj.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

std::string Quoted(const std::string &path) { return "\"" + path + "\""; }

// The names in a folder that end so, sorted.
std::vector<std::string> Ending(const std::string &folder, const std::string &end)
{
    std::vector<std::string> names;
    for (const std::string &name : Listing(folder))
        if (name.size() >= end.size() && !name.compare(name.size() - end.size(), end.size(), end))
            names.push_back(name);
    return names;
}

std::string ReadText(const std::string &path)
{
    std::vector<unsigned char> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A visible window of the process with this title, waited for.
HWND FindDialog(const ConsoleProcess &p, const char *title, int ms = 60000)
{
    return FindProcessWindow(p.pi.dwProcessId, title, ms);
}

const char folderTitle[] = "Wegu class report: the class folder";
const char solutionTitle[] = "Wegu class report: the solution, or several (Cancel for none)";

// Types a path into the dialog's name field and presses Open, or presses
// Cancel for an empty path; true when the dialog then went away.
bool Answer(HWND dialog, const std::string &path)
{
    if (path.empty()) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    } else {
        HWND field = GetDlgItem(dialog, 0x480);
        if (!field)
            return false;
        SetTextW(field, path);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    return WaitFor([&] { return !IsWindowVisible(dialog); });
}

// The page's path as the console names it: "Wrote the class report: PATH".
std::string PageNamed(const std::string &screen)
{
    size_t at = screen.find("Wrote the class report: ");
    if (at == std::string::npos)
        return "";
    size_t end = screen.find(".html", at);
    return end == std::string::npos ? "" : screen.substr(at + 24, end + 5 - at - 24);
}

int Count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        n++;
    return n;
}

class ClassReport : public ::testing::Test {
protected:
    std::string dir = TestFolder("class_report_test");
    std::string exe = BuildPath("wegu-trail.exe");
    std::string opened = dir + "opened.txt";
    std::string oldHtml;
    bool hadHtml = false;

    // The browser is a recorder of what it was asked to open: the test
    // prefix's association of .html points at it while the test runs.
    void SetUp() override
    {
        char value[256];
        LONG size = sizeof value;
        hadHtml = RegQueryValueA(HKEY_CLASSES_ROOT, ".html", value, &size) == ERROR_SUCCESS;
        oldHtml = hadHtml ? value : "";
        std::string command = Quoted(BuildPath("tests\\open_recorder.exe")) + " " +
                              Quoted(opened) + " \"%1\"";
        ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, "WeguTest.Page", 0),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "WeguTest.Page\\shell\\open\\command", REG_SZ,
                               command.c_str(), 0),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "WeguTest.Page");
        if (hadHtml)
            RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, oldHtml.c_str(), 0);
        else
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".html");
    }

    // A PPS file (name in UTF-8) whose programs hold one step each: program
    // p drives (left, right) where the list gives a pair, the rest is empty.
    void Write(const std::string &name, const std::vector<std::pair<int, int>> &programs)
    {
        int32_t image[400] = {};
        for (size_t p = 0; p < programs.size(); p++) {
            image[40 * p] = programs[p].first;
            image[40 * p + 1] = programs[p].second;
        }
        ASSERT_TRUE(Put(dir + name, std::vector<unsigned char>((unsigned char *)image,
                                                               (unsigned char *)(image + 400))))
            << name;
    }
    void Folder(const std::string &name) { CreateDirectoryA((dir + name).c_str(), NULL); }
    // The command window running the lines as a batch file, which ends with
    // the exit status of the last.
    std::string Batch(const std::string &lines)
    {
        std::string batch = "@" + lines + "\r\n@exit /b %ERRORLEVEL%\r\n";
        EXPECT_TRUE(WriteBytes(dir + "call.bat", std::vector<unsigned char>(batch.begin(), batch.end())));
        return "cmd.exe /c " + Quoted(dir + "call.bat");
    }
};

// Each call goes through a batch file run by a command window in a console
// window, which passes * and ? on as they are typed.
TEST_F(ClassReport, ACommandWindowsWildcardsAndFoldersStandForTheirFiles)
{
    Folder("Class 3b");
    Folder("Class 3b\\x.pps");  // a folder that *.pps matches
    Folder("Class 3b\\sub");
    Folder("empty");
    for (const char *name : {"a", "anna", "Zoë", "Øyvind", "Jiří", "张伟"})
        Write(std::string("Class 3b\\") + name + ".pps", {{39, 20}});
    Write("Class 3b\\teacher.pps", {{39, 39}});
    Write("Class 3b\\x.pps\\inner.pps", {{39, 39}});
    Write("Class 3b\\sub\\deeper.pps", {{39, 39}});
    Write("Class 3b\\notes.txt", {{39, 39}});
    std::vector<std::string> all = {"Jiří", "Zoë", "a", "anna", "teacher", "Øyvind", "张伟"};  // as bytes
    std::vector<std::string> students = {"Jiří", "Zoë", "a", "anna", "Øyvind", "张伟"};
    const struct {
        const char *folder;  // the command window's current folder
        std::string arguments;
        int code;
        std::vector<std::string> pictured;  // the files whose program 0 got a picture
        const char *told;                    // on the error output
    } cases[] = {
        {"", "\"Class 3b\\*.pps\"", 0, all, ""},
        {"Class 3b", "*.pps", 0, all, ""},
        {"", "\"Class 3b\\?nna.pps\"", 0, {"anna"}, ""},
        {"", "--compare \"Class 3b\\teacher.pps\" \"Class 3b\\*.pps\"", 0, students,
         ""},
        {"", "\"Class 3b\"", 0, all, ""},
        {"", "--compare \"Class 3b\\teacher.pps\" \"Class 3b\"", 0, students, ""},
        {"", "empty \"Class 3b\\anna.pps\"", 1, {"anna"}, "wegu-trail: empty: no PPS file in this folder"},
        {"", "nobody*.pps \"Class 3b\\?nna.pps\"", 1, {"anna"},
         "wegu-trail: nobody*.pps: no file matches it"},
        {"", "\"Class 3b\\x.p?s\"", 1, {}, "wegu-trail: Class 3b\\x.p?s: no file matches it"},
    };
    int n = 0;
    for (const auto &c : cases) {
        std::string out = dir + "out" + std::to_string(n++);
        RemoveFolders(out + "\\");
        Result r = RunCommand(Batch("cd /d " + Quoted(dir + c.folder) + "\r\n@" + Quoted(exe) +
                                    " --out " + Quoted(out) + " " + c.arguments),
                              CREATE_NEW_CONSOLE);
        EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.err;
        std::vector<std::string> pictured;
        for (std::string name : Ending(out + "\\", "-0.png"))
            pictured.push_back(name.substr(0, name.size() - 6));
        EXPECT_EQ(pictured, c.pictured) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.arguments << "\n" << r.err;
        if (!*c.told)
            EXPECT_EQ(r.err, "") << c.arguments;
    }
    // A folder's files are run in the order of their names.
    Result r = RunCommand(Quoted(exe) + " --out " + Quoted(dir + "order") + " " +
                          Quoted(dir + "Class 3b"));
    size_t anna = r.out.find("anna.pps:"), teacher = r.out.find("teacher.pps:"),
           zoe = r.out.find("Zo");
    EXPECT_LT(anna, teacher) << r.out;
    EXPECT_LT(teacher, zoe) << r.out;
}

// Explorer passes what was dropped as full paths, quoted where they hold
// spaces; a program started so has a console window of its own.
TEST_F(ClassReport, ADropAsksForTheSolutionAndOpensTheNewPageInTheBrowser)
{
    Folder("Class 3b");
    Write("Class 3b\\teacher.pps", {{39, 39}, {}, {}, {39, 20}});  // programs 0 and 3
    Write("Class 3b\\anna.pps", {{39, 39}, {12, -12}, {}, {39, 20}});
    Write("Class 3b\\Øyvind.pps", {{39, 30}, {}, {}, {39, 20}});
    Write("late.pps", {{39, 39}, {}, {}, {39, 39}});
    ConsoleProcess p;
    // The solution is dropped too, once in the folder and once on its own.
    ASSERT_TRUE(p.Start(Quoted(exe) + " " + Quoted(dir + "Class 3b") + " " + dir + "late.pps " +
                            Quoted(dir + "Class 3b\\teacher.pps"),
                        BuildPath("").c_str()));
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, dir + "Class 3b\\teacher.pps"));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 60000)) << p.Screen();
    std::string screen = p.Screen(), page = PageNamed(screen);
    EXPECT_EQ(page.rfind(dir + "Wegu report ", 0), 0u) << screen;  // beside the dropped folder
    EXPECT_TRUE(WaitFor([&] { return ReadText(opened) == page + "\n"; }))
        << ReadText(opened) << " for " << page;
    std::string html = ReadText(page);
    // The solution's two programs of each student, and the solution itself
    // not among them though it lies in the dropped folder.
    EXPECT_EQ(Count(html, "<tr id="), 6) << html;
    EXPECT_EQ(Count(html, "<td class=\"number\">0</td>"), 3);
    EXPECT_EQ(Count(html, "<td class=\"number\">3</td>"), 3);
    EXPECT_EQ(html.find("<td><bdi>teacher.pps</bdi></td>"), std::string::npos);
    EXPECT_NE(html.find("late.pps</bdi> program 3</a><br><span class=\"parts\">parts at tick"),
              std::string::npos);
    // The console names the files without their folders, the class folder
    // once at the top.
    EXPECT_NE(screen.find("anna.pps: program 0: "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Class 3b\\anna.pps"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Class folder: " + dir.substr(0, dir.size() - 1) + " "),
              std::string::npos)
        << screen;
    EXPECT_FALSE(p.Ended(500)) << "it waits for Enter";
    ASSERT_TRUE(p.Enter());
    ASSERT_TRUE(p.Ended(30000));
    EXPECT_EQ(p.Code(), 0);
}

// A teacher who accepts two answers picks both in the Open dialog: each run
// is reported against the nearest, and neither solution is a student's.
TEST_F(ClassReport, TwoSolutionsPickedTogetherAreEachRunsNearest)
{
    Folder("Class 3b");
    // A curve to the left and one to the right.
    const std::vector<std::pair<int, int>> left = {{20, 39}}, right = {{39, 20}};
    for (const char *name : {"left.pps", "anna.pps"})
        Write(std::string("Class 3b\\") + name, left);
    for (const char *name : {"right.pps", "bert.pps"})
        Write(std::string("Class 3b\\") + name, right);
    ConsoleProcess p;
    ASSERT_TRUE(p.Start(Quoted(exe) + " " + Quoted(dir + "Class 3b")));
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, "\"left.pps\" \"right.pps\""));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 60000)) << p.Screen();
    std::string screen = p.Screen();
    EXPECT_NE(screen.find("anna.pps: program 0: "), std::string::npos) << screen;
    EXPECT_NE(screen.find("against left.pps program 0: same trail"), std::string::npos) << screen;
    EXPECT_NE(screen.find("against right.pps program 0: same trail"), std::string::npos) << screen;
    std::string html = ReadText(PageNamed(screen));
    EXPECT_EQ(Count(html, "<tr id="), 2) << html;
    ASSERT_TRUE(p.Enter());
    ASSERT_TRUE(p.Ended(30000));
    EXPECT_EQ(p.Code(), 0);
}

// A solution that cannot be read stops the report before its folder is
// made: nothing is called written, and nothing is opened.
TEST_F(ClassReport, ASolutionThatCannotBeReadMakesNoReportFolder)
{
    RemoveFolders(dir);  // and an earlier run's report folders
    Folder("Class 3b");
    Write("Class 3b\\anna.pps", {{39, 39}});
    ASSERT_TRUE(Put(dir + "solution.pps", std::vector<unsigned char>(16, 1)));
    ConsoleProcess p;
    ASSERT_TRUE(p.Start(Quoted(exe) + " " + Quoted(dir + "Class 3b")));
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, dir + "solution.pps"));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 30000)) << p.Screen();
    std::string screen = p.Screen();
    EXPECT_NE(screen.find("cannot read the reference solution.pps: A Wegu program file holds"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("Wrote"), std::string::npos) << screen;
    for (const std::string &name : Listing(dir))
        EXPECT_EQ(name.rfind("Wegu report", 0), std::string::npos) << name;
    ASSERT_TRUE(p.Enter());
    ASSERT_TRUE(p.Ended(5000));
    EXPECT_EQ(p.Code(), 1);
    EXPECT_EQ(ReadText(opened), "");
}

// A browser that cannot be started (here the page's program is no program)
// is said so, without a system message whose insert would stand for the
// program, and the teacher is told what to do instead.
TEST_F(ClassReport, ABrowserThatCannotStartLeavesThePageToOpenByHand)
{
    RemoveFolders(dir);
    Folder("Class 3b");
    Write("Class 3b\\anna.pps", {{39, 39}});
    ASSERT_TRUE(Put(dir + "browser.exe", std::vector<unsigned char>(64, 'x')));
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "WeguTest.Page\\shell\\open\\command", REG_SZ,
                           (Quoted(dir + "browser.exe") + " \"%1\"").c_str(), 0),
              ERROR_SUCCESS);
    ConsoleProcess p;
    ASSERT_TRUE(p.Start(Quoted(exe) + " " + Quoted(dir + "Class 3b")));
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, ""));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 30000)) << p.Screen();
    std::string screen = p.Screen();
    EXPECT_NE(screen.find("Wrote the class report: "), std::string::npos) << screen;
    EXPECT_NE(screen.find("The browser could not be started."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Open index.html of that folder in a browser yourself."),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("%1"), std::string::npos) << screen;
    ASSERT_TRUE(p.Enter());
    EXPECT_TRUE(p.Ended(5000));
}

// A place that cannot be written: here a folder whose report folder's name
// would be too long for a path.
TEST_F(ClassReport, ADropBesideAPlaceThatCannotBeWrittenGoesIntoTheDocuments)
{
    std::string deep = std::string(240 - dir.size(), 'd');
    Folder(deep);
    Write(deep + "\\anna.pps", {{39, 39}});
    ConsoleProcess p;
    ASSERT_TRUE(p.Start(Quoted(exe) + " " + Quoted(dir + deep + "\\anna.pps")));
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, ""));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 60000)) << p.Screen();
    std::string screen = p.Screen(), page = PageNamed(screen);
    char documents[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, 0, documents), S_OK);
    ASSERT_EQ(page.rfind(std::string(documents) + "\\Wegu report ", 0), 0u) << screen;
    EXPECT_NE(screen.find("The report is in your Documents instead."), std::string::npos)
        << screen;
    std::string html = ReadText(page);
    EXPECT_EQ(Count(html, "<tr id="), 1) << html;
    EXPECT_TRUE(WaitFor([&] { return ReadText(opened) == page + "\n"; }));
    ASSERT_TRUE(p.Enter());
    EXPECT_TRUE(p.Ended(30000));
    std::string folder = page.substr(0, page.rfind('\\') + 1);
    RemoveFolders(folder);
    RemoveDirectoryA(folder.c_str());
}

// The report folder is named with the date and time, year-month-day; when a
// folder of that name exists (a report of the same second), " (2)" follows.
// Here every name of the next minute is taken.
TEST_F(ClassReport, TheReportFolderIsNamedWithTheDateAndTimeAndNeverReplacesOne)
{
    RemoveFolders(dir);
    Folder("Class 3b");
    Write("Class 3b\\anna.pps", {{39, 39}});
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME start;
    SystemTimeToFileTime(&now, &start);
    std::set<std::string> taken;
    for (int s = 0; s < 60; s++) {
        ULONGLONG t = ((ULONGLONG)start.dwHighDateTime << 32 | start.dwLowDateTime) + s * 10000000ULL;
        FILETIME at = {(DWORD)t, (DWORD)(t >> 32)};
        SYSTEMTIME time;
        FileTimeToSystemTime(&at, &time);
        char name[64];
        snprintf(name, sizeof name, "Wegu report %04d-%02d-%02d %02d.%02d.%02d", time.wYear,
                 time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
        taken.insert(name);
        Folder(name);
    }
    ConsoleProcess p;
    ASSERT_TRUE(p.Start(Quoted(exe) + " " + Quoted(dir + "Class 3b")));  // dropped
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, ""));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 30000)) << p.Screen();
    ASSERT_TRUE(p.Enter());
    EXPECT_TRUE(p.Ended(30000));
    std::vector<std::string> made;
    for (const std::string &name : Listing(dir))
        if (!name.compare(0, 12, "Wegu report ") && !taken.count(name))
            made.push_back(name);
    ASSERT_EQ(made.size(), 1u) << p.Screen();
    std::string name = made[0];
    EXPECT_TRUE(name.size() > 4 && !name.compare(name.size() - 4, 4, " (2)") &&
                taken.count(name.substr(0, name.size() - 4)))
        << name;
    EXPECT_EQ(Listing(dir + name + "\\").count("index.html"), 1u) << name;
    for (const std::string &old : taken)
        EXPECT_TRUE(Listing(dir + old + "\\").empty()) << old;
}

// Double-clicked (or started from the Start menu): the folder picker first,
// in the user's Documents, whatever the current folder (a name typed into
// it is found there). Without a solution every program that is not empty
// in some file is run, one that turns one wheel only too.
TEST_F(ClassReport, ADoubleClickAsksForTheClassFolderThenTheSolution)
{
    char documents[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, 0, documents), S_OK);
    const std::string mine = std::string(documents) + "\\class_report_test\\";
    RemoveFolders(mine);
    ASSERT_TRUE(MakeFolder(mine) && MakeFolder(mine + "Class 3b"));
    Folder("Class 3b");
    Write("Class 3b\\anna.pps", {{39, 39}});
    Write("Class 3b\\bert.pps", {{}, {}, {39, 20}, {}, {0, 39}});
    for (const char *name : {"anna.pps", "bert.pps"})
        ASSERT_TRUE(MoveFileA((dir + "Class 3b\\" + name).c_str(), (mine + "Class 3b\\" + name).c_str()));
    Write("Class 3b\\carl.pps", {{39, 39}});  // in the current folder's Class 3b
    ConsoleProcess p;
    ASSERT_TRUE(p.Start(Quoted(exe), dir.c_str()));
    HWND folder = FindDialog(p, folderTitle);
    ASSERT_TRUE(folder);
    ASSERT_TRUE(Answer(folder, "class_report_test\\Class 3b"));
    HWND solution = FindDialog(p, solutionTitle);
    ASSERT_TRUE(solution);
    ASSERT_TRUE(Answer(solution, ""));
    ASSERT_TRUE(p.Shows("Press Enter to close this window.", 60000)) << p.Screen();
    std::string page = PageNamed(p.Screen());
    EXPECT_EQ(page.rfind(mine + "Wegu report ", 0), 0u) << p.Screen();
    std::string html = ReadText(page);
    EXPECT_EQ(Count(html, "<tr id="), 6) << html;  // programs 0, 2 and 4 of both
    EXPECT_EQ(Count(html, "<td class=\"number\">2</td>"), 2) << html;
    std::string report = page.substr(0, page.rfind('\\') + 1);
    for (const char *picture : {"anna-4.png", "bert-4.png"})
        EXPECT_EQ(Listing(report).count(picture), 1u) << picture;
    EXPECT_EQ(html.find("Comparison"), std::string::npos);
    EXPECT_TRUE(WaitFor([&] { return ReadText(opened) == page + "\n"; }));
    ASSERT_TRUE(p.Enter());
    ASSERT_TRUE(p.Ended(30000));
    EXPECT_EQ(p.Code(), 0);
    RemoveFolders(mine);
    RemoveDirectoryA(mine.c_str());
}

// A class folder three Chinese names deep, whose path takes more bytes than
// MAX_PATH (each name 90 bytes: Linux takes at most 255 for one): the
// solution named relative to it is still no student's.
TEST_F(ClassReport, AClassFolderOfAPathLongerThanMaxPathBytesKeepsItsSolutionApart)
{
    std::string name;
    for (int i = 0; i < 30; i++)
        name += "\u5F20";
    RemoveFolders(dir);
    std::string deep = dir;
    for (int level = 0; level < 3; level++) {
        deep += name + "\\";
        ASSERT_TRUE(MakeFolder(deep));
    }
    ASSERT_GT(deep.size(), (size_t)MAX_PATH);
    Write(deep.substr(dir.size()) + "anna.pps", {{39, 20}});
    Write(deep.substr(dir.size()) + "teacher.pps", {{39, 39}});
    Result r = RunCommand(Quoted(exe) + " --out " + Quoted(dir + "out") + " --compare teacher.pps .",
                          DETACHED_PROCESS, deep.c_str());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Ending(dir + "out\\", "-0.png"), std::vector<std::string>{"anna-0.png"}) << r.out;
}

// From a command window, or with no console at all, it ends as soon as it
// is done; in a console of its own it shows the result until Enter.
TEST_F(ClassReport, OnlyAConsoleWindowOfItsOwnWaitsForEnter)
{
    Write("anna.pps", {{39, 39}});
    RemoveFolders(dir + "pictures\\");
    std::string call = Quoted(exe) + " --out " + Quoted(dir + "pictures") + " " + Quoted(dir + "anna.pps");
    {
        ConsoleProcess p;
        ASSERT_TRUE(p.Start(call));
        // Past its look at the console once the picture is there.
        ASSERT_TRUE(WaitFor([&] { return Listing(dir + "pictures\\").count("anna-0.png"); }));
        ASSERT_TRUE(p.Shows("Press Enter to close this window.", 60000)) << p.Screen();
        EXPECT_NE(p.Screen().find("anna.pps: program 0: "), std::string::npos)
            << p.Screen();
        EXPECT_FALSE(p.Ended(500));
        ASSERT_TRUE(p.Enter());
        ASSERT_TRUE(p.Ended(30000));
        EXPECT_EQ(p.Code(), 0);
    }
    // Started from a command window, also with nothing but a file, as today.
    for (std::string arguments : {" --out " + Quoted(dir + "pictures") + " ", std::string(" ")}) {
        ConsoleProcess p;
        ASSERT_TRUE(p.Start(Batch(Quoted(exe) + arguments + Quoted(dir + "anna.pps"))));
        ASSERT_TRUE(p.Ended(60000)) << p.Screen();
        EXPECT_EQ(p.Code(), 0);
    }
    EXPECT_EQ(Listing(dir).count("anna-0.png"), 1u);
    // Without a console (a Unix shell under Wine): no dialog, no wait.
    Result r = RunCommand(Quoted(exe) + " " + Quoted(dir + "anna.pps"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("Press Enter"), std::string::npos);
}

}  // namespace
