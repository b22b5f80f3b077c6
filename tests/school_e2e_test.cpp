// The real exe on a school computer: names in any alphabet typed into its
// file dialogs (Save As, Save, Open and the replace question), a path of
// more bytes than MAX_PATH, Help from a folder of such a name; a file given
// on the command line or dropped onto the window; its own folder, never
// written into nor worked in. The files on disk are listed by their wide
// names.
#include "case_trace.h"
#include "res/resource.h"
#include "test_folder.h"
#include "wide_files.h"
#include "wegu_process.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <shlobj.h>
#include <string>
#include <vector>
#include <winternl.h>

namespace {

// UTF-8, as the test program's own code page is.
const std::string jiri = "Ji\u0159\u00ED", oyvind = "\u00D8yvind", zhang = "\u5F20\u4F1F";
const std::string lookAlike = "Jir\u00ED";  // what code page 1252 makes of Jiří

// A table image whose first value is first.
std::vector<unsigned char> Image(unsigned char first)
{
    std::vector<unsigned char> bytes(1600, 0);
    bytes[0] = first;
    return bytes;
}

class School : public ::testing::Test {
protected:
    Wegu w;
    std::string dir = TestFolder("wegu_school_test");
    void SetUp() override { RemoveFolders(dir); }
    void TearDown() override
    {
        if (w.main)
            EXPECT_EQ(CloseWegu(w, WM_CLOSE, 0, true), 0);
    }
    std::string Cell(int x, int y) { return CellText(w, x, y); }
    void Edit(int x, int y, const char *text) { ASSERT_TRUE(EditCell(w, x, y, text)); }
    // The text of the message box that Wegu shows, closed with the button
    // (which it must have); "(none)" when none came.
    std::string Message(int button)
    {
        HWND box = FindMessageBox(w, "Wegu Beta 1");
        if (!box)
            return "(none)";
        std::string text = WindowTextW(GetDlgItem(box, 0xFFFF));
        EXPECT_TRUE(GetDlgItem(box, button)) << text;
        PostMessageA(box, WM_COMMAND, button, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
        Sync(w);
        return text;
    }
    // Opens the dialog of the command, types the path whole as wide text
    // and presses OK. The dialog should close, unless it asks first.
    HWND Choose(int command, const char *title, const std::string &path, bool closes = true)
    {
        PostMessageA(w.main, WM_COMMAND, command, 0);
        HWND dialog = FindWeguWindow(w, title);
        EXPECT_TRUE(dialog) << title;
        if (!dialog)
            return NULL;
        HWND field = GetDlgItem(dialog, 0x47C);
        if (!field)
            field = GetDlgItem(dialog, 0x480);
        SetTextW(field, path);
        EXPECT_EQ(WindowTextW(field), path);  // the field holds the name whole
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        if (closes)
            EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << path;
        Sync(w);
        return dialog;
    }
};

// Save As, Save, Open and the replace question with Jiří, Øyvind and 张伟 in
// a folder "Mes programmes": each file carries exactly the typed name, and
// the file of the look-alike name Jirí is neither replaced nor asked about.
TEST_F(School, EveryNameGoesThroughTheDialogsAsTyped)
{
    const std::string mine = dir + "Mes programmes\\", chinese = mine + zhang + "\\", czech = mine + jiri + "\\";
    ASSERT_TRUE(MakeFolder(mine));
    ASSERT_TRUE(MakeFolder(chinese));
    ASSERT_TRUE(MakeFolder(czech));
    ASSERT_TRUE(Put(mine + lookAlike + ".pps", Image(0x5A)));
    ASSERT_TRUE(Put(czech + jiri + ".pps", Image(123)));
    ASSERT_TRUE(StartWegu(w));

    Edit(40, 20, "9");
    Choose(IDM_SAVE_AS, "Save As", mine + jiri + ".pps");
    EXPECT_FALSE(HasWeguWindow(w, NULL, true));  // nothing to replace: no question
    EXPECT_EQ(Listing(mine), (std::set<std::string>{jiri, jiri + ".pps", lookAlike + ".pps", zhang}));
    EXPECT_EQ(Bytes(mine + jiri + ".pps"), Image(9));
    Edit(40, 20, "8");
    Command(w, IDM_SAVE);  // to the file just chosen
    EXPECT_EQ(Bytes(mine + jiri + ".pps"), Image(8));
    EXPECT_EQ(Bytes(mine + lookAlike + ".pps"), Image(0x5A));

    // Without an extension the dialog adds it; the same name again asks.
    Choose(IDM_SAVE_AS, "Save As", chinese + oyvind);
    EXPECT_EQ(Listing(chinese), std::set<std::string>{oyvind + ".pps"});
    Edit(40, 20, "7");
    HWND save = Choose(IDM_SAVE_AS, "Save As", chinese + oyvind + ".pps", false);
    HWND prompt = FindMessageBox(w, NULL);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(GetWindow(prompt, GW_OWNER), save);
    PostMessageA(prompt, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(save); }));
    Sync(w);
    EXPECT_EQ(Bytes(chinese + oyvind + ".pps"), Image(7));

    Choose(IDM_OPEN, "Open", czech + jiri + ".pps");
    EXPECT_FALSE(HasWeguWindow(w, NULL, true)) << "the file was refused";
    EXPECT_EQ(Cell(40, 20), "123");
    Edit(40, 20, "6");
    Command(w, IDM_SAVE);
    EXPECT_EQ(Bytes(czech + jiri + ".pps"), Image(6));

    EXPECT_EQ(Listing(mine), (std::set<std::string>{jiri, jiri + ".pps", lookAlike + ".pps", zhang}));
    EXPECT_EQ(Listing(chinese), std::set<std::string>{oyvind + ".pps"});
    EXPECT_EQ(Listing(czech), std::set<std::string>{jiri + ".pps"});
    EXPECT_EQ(Bytes(mine + lookAlike + ".pps"), Image(0x5A));
}

// 90 Chinese letters take 270 bytes in UTF-8, more than MAX_PATH: the
// dialogs still give the path, and the file is saved and opened under it.
// (Two folders of 45: Linux takes at most 255 bytes for one name.)
TEST_F(School, APathOfMoreBytesThanMaxPathIsSavedAndOpened)
{
    std::string half;
    for (int i = 0; i < 45; i++)
        half += "\u5F20";
    const std::string folder = dir + half + "\\" + half + "\\";
    ASSERT_TRUE(MakeFolder(dir + half));
    ASSERT_TRUE(MakeFolder(folder));
    const std::string path = folder + zhang + ".pps";
    ASSERT_GT(path.size(), (size_t)MAX_PATH);
    ASSERT_TRUE(StartWegu(w));
    Edit(40, 20, "5");
    Choose(IDM_SAVE_AS, "Save As", path);
    EXPECT_FALSE(HasWeguWindow(w, NULL, true)) << WindowTextW(GetDlgItem(FindMessageBox(w, NULL, 0), 0xFFFF));
    EXPECT_EQ(Listing(folder), std::set<std::string>{zhang + ".pps"});
    EXPECT_EQ(Bytes(path), Image(5));

    ASSERT_TRUE(Put(path, Image(44)));
    Choose(IDM_OPEN, "Open", path);  // no question: the 5 was saved
    EXPECT_EQ(Cell(40, 20), "44");
}

TEST_F(School, HelpOpensFromAFolderOfChineseName)
{
    const std::string folder = dir + zhang + "\\";
    ASSERT_TRUE(MakeFolder(folder));
    for (const char *file : {"wegu.exe", "Wegu.chm"})
        ASSERT_TRUE(CopyFileW(Wide(BuildPath(file)).c_str(), Wide(folder + file).c_str(), FALSE)) << file;
    ASSERT_TRUE(StartWegu(w, NULL, "", folder + "wegu.exe"));
    PostMessageA(w.main, WM_COMMAND, IDM_HELP_CONTENT, 0);
    EXPECT_TRUE(FindWeguWindow(w, "Wegu Help", 60000));
}

// The folder a file dialog of Wegu's shows, asked inside Wegu's process.
std::string DialogFolder(const Wegu &w, HWND dialog)
{
    const SIZE_T size = 4096;
    void *remote = VirtualAllocEx(w.process.hProcess, NULL, size, MEM_COMMIT, PAGE_READWRITE);
    SendMessageW(dialog, CDM_GETFOLDERPATH, size / 2, (LPARAM)remote);
    std::vector<char> bytes(size);
    ReadProcessMemory(w.process.hProcess, remote, bytes.data(), size, NULL);
    VirtualFreeEx(w.process.hProcess, remote, 0, MEM_RELEASE);
    if (bytes[1] == 0)  // a dialog of wide text
        return Utf8((const wchar_t *)bytes.data());
    return bytes.data();
}

// Wegu's current folder, read from its process parameters: the PEB's
// RTL_USER_PROCESS_PARAMETERS.CurrentDirectory.DosPath, at the offsets of a
// 32-bit process. It ends in a backslash.
std::string CurrentFolder(const Wegu &w)
{
    typedef LONG(WINAPI * Query)(HANDLE, PROCESSINFOCLASS, void *, ULONG, ULONG *);
    Query query = (Query)(void *)GetProcAddress(GetModuleHandleA("ntdll.dll"),
                                                "NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION basic;
    DWORD parameters = 0;
    struct {
        USHORT length, maximum;
        DWORD buffer;
    } path = {};
    HANDLE p = w.process.hProcess;
    if (query(p, ProcessBasicInformation, &basic, sizeof basic, NULL) ||
        !ReadProcessMemory(p, (char *)basic.PebBaseAddress + 0x10, &parameters, 4, NULL) ||
        !ReadProcessMemory(p, (void *)(UINT_PTR)(parameters + 0x24), &path, sizeof path, NULL))
        return "(unreadable)";
    std::wstring text(path.length / 2, L'\0');
    ReadProcessMemory(p, (void *)(UINT_PTR)path.buffer, &text[0], path.length, NULL);
    return Utf8(text);
}

// Started in its own folder (a double-click there, or a shortcut without a
// working folder) or in one where it cannot make a file, Wegu works in the
// user's Documents, and the Open dialog, which would show the samples of its
// own folder, starts there (on its first use: later it starts in the last
// folder used); anywhere else it stays. A sysfs folder is one that root
// cannot write under Wine, which ignores access lists.
TEST_F(School, StartedWhereItMayNotSaveItWorksInTheDocuments)
{
    const std::string folder = dir + "Wegu\\";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(CopyFileW(Wide(BuildPath("wegu.exe")).c_str(), Wide(folder + "wegu.exe").c_str(), FALSE));
    ASSERT_TRUE(Put(folder + "samples.pps", Image(33)));
    ASSERT_TRUE(Put(dir + "mine.pps", Image(1)));
    wchar_t documents[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(NULL, CSIDL_PERSONAL, NULL, SHGFP_TYPE_CURRENT, documents), S_OK);
    const struct {
        std::string start, works;
    } cases[] = {
        {folder, Utf8(documents) + "\\"},
        {"Z:\\sys\\", Utf8(documents) + "\\"},
        {dir, dir},
    };
    for (const auto &c : cases) {
        CASE_TRACE(c.start);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU");
        ASSERT_TRUE(StartWegu(w, c.start.c_str(), "", folder + "wegu.exe"));
        EXPECT_EQ(CurrentFolder(w), c.works);
        PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
        HWND open = FindWeguWindow(w, "Open");
        ASSERT_TRUE(open);
        EXPECT_EQ(DialogFolder(w, open) + "\\", c.works);
        PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(open); }));
        EXPECT_EQ(CloseWegu(w, WM_CLOSE, 0, true), 0);
        w.main = NULL;
    }
    // The file that tried the folder has gone again.
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"Wegu", "mine.pps"}));
}

// Started with a file, Wegu opens it as File > Open does: a good file, a
// name outside code page 1252, and the same refusal for a file of another
// size or none. Several files open none, and it says so.
TEST_F(School, StartedWithAFileItOpensItAsFileOpenDoes)
{
    const std::string mine = dir + "Mes programmes\\";
    ASSERT_TRUE(MakeFolder(mine));
    ASSERT_TRUE(Put(dir + "given.pps", Image(123)));
    ASSERT_TRUE(Put(mine + jiri + ".pps", Image(77)));
    ASSERT_TRUE(Put(dir + "short.pps", std::vector<unsigned char>(16, 1)));
    const struct {
        std::string file, cell, report;
    } cases[] = {
        {dir + "given.pps", "123", ""},
        {mine + jiri + ".pps", "77", ""},
        {dir + "short.pps", "0", "short.pps\n\nA Wegu program file holds exactly 1600 bytes, and this one holds 16."},
        {dir + "missing.pps", "0", "missing.pps\n\n"},
    };
    for (const auto &c : cases) {
        CASE_TRACE(c.file);
        ASSERT_TRUE(StartWegu(w, NULL, "\"" + c.file + "\""));
        if (c.report.empty())
            EXPECT_FALSE(HasWeguWindow(w, "Wegu Beta 1", true));  // StartWegu ends with Sync
        else
            EXPECT_NE(Message(IDOK).find(c.report), std::string::npos);
        EXPECT_EQ(Cell(40, 20), c.cell);
        EXPECT_EQ(CloseWegu(w, WM_CLOSE, 0, true), 0);
    }
    // Two good files, as Explorer gives several files opened with Wegu.
    ASSERT_TRUE(StartWegu(w, NULL, "\"" + dir + "given.pps\" \"" + mine + jiri + ".pps\""));
    EXPECT_NE(Message(IDOK).find("opens one program file at a time"), std::string::npos);
    EXPECT_EQ(Cell(40, 20), "0");
    EXPECT_EQ(CloseWegu(w, WM_CLOSE, 0, true), 0);

    // A name given relative to the current folder stays that file when a
    // file dialog has moved the current folder elsewhere.
    const std::string other = dir + "other\\";
    ASSERT_TRUE(MakeFolder(other));
    ASSERT_TRUE(Put(other + "short.pps", std::vector<unsigned char>(16, 1)));
    ASSERT_TRUE(StartWegu(w, dir.c_str(), "given.pps"));
    Choose(IDM_OPEN, "Open", other + "short.pps");
    EXPECT_NE(Message(IDOK), "(none)");
    Edit(40, 20, "9");
    Command(w, IDM_SAVE);
    EXPECT_EQ(Bytes(dir + "given.pps"), Image(9));
    EXPECT_EQ(Listing(other), std::set<std::string>{"short.pps"});
}

// A file dropped onto the window opens as File > Open opens it: after the
// question when the programs have changed (Cancel keeps them, No opens),
// during a run too, which goes on with the new programs. Two files at once
// open neither.
TEST_F(School, ADroppedFileOpensAfterTheQuestion)
{
    const std::string a = dir + jiri + ".pps", b = dir + zhang + ".pps";
    ASSERT_TRUE(Put(a, Image(123)));
    ASSERT_TRUE(Put(b, Image(44)));
    ASSERT_TRUE(StartWegu(w));
    DropFiles(w, {a});
    EXPECT_FALSE(HasWeguWindow(w, "Wegu Beta 1", true));  // nothing had changed: no question
    EXPECT_EQ(Cell(40, 20), "123");

    Edit(40, 20, "5");
    DropFiles(w, {b});
    EXPECT_EQ(Message(IDCANCEL), "Save the changes to your programs?");
    EXPECT_EQ(Cell(40, 20), "5");
    DropFiles(w, {b});
    EXPECT_EQ(Message(IDNO), "Save the changes to your programs?");
    EXPECT_EQ(Cell(40, 20), "44");
    EXPECT_EQ(Bytes(a), Image(123));

    DropFiles(w, {a, b});
    EXPECT_NE(Message(IDOK), "(none)");
    EXPECT_EQ(Cell(40, 20), "44");

    Edit(40, 20, "195");  // a run of 3 s
    Edit(100, 20, "195");
    Command(w, IDM_START);
    DropFiles(w, {a});
    EXPECT_EQ(Message(IDNO), "Save the changes to your programs?");
    std::string status = WindowText(w.status);
    EXPECT_TRUE(WaitFor([&] { return WindowText(w.status) != status; })) << "the run stopped";
    Command(w, IDM_STOP);
    EXPECT_EQ(Cell(40, 20), "123");
}

// A file dropped onto the window while the About box, a file dialog or a
// message box is open is not opened, neither under the dialog nor after it.
TEST_F(School, AFileDroppedUnderADialogIsNotOpened)
{
    const std::string good = dir + "given.pps", refused = dir + "short.pps";
    ASSERT_TRUE(Put(good, Image(123)));
    ASSERT_TRUE(Put(refused, std::vector<unsigned char>(16, 1)));
    ASSERT_TRUE(StartWegu(w));
    const struct {
        const char *name;
        std::function<HWND()> open;
        int close;
    } dialogs[] = {
        {"About box",
         [&] {
             PostMessageA(w.main, WM_COMMAND, IDM_ABOUT, 0);
             return FindWeguWindow(w, "About Wegu !");
         },
         IDOK},
        {"file dialog",
         [&] {
             PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
             return FindWeguWindow(w, "Open");
         },
         IDCANCEL},
        {"message box",  // the report of a file that is not a program file
         [&] {
             Choose(IDM_OPEN, "Open", refused);
             return FindMessageBox(w, "Wegu Beta 1");
         },
         IDOK},
    };
    for (const auto &d : dialogs) {
        CASE_TRACE(d.name);
        HWND dialog = d.open();
        ASSERT_TRUE(dialog);
        DropFiles(w, {good});
        EXPECT_TRUE(IsWindowVisible(dialog));
        PostMessageA(dialog, WM_COMMAND, d.close, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
        Sync(w);
        EXPECT_FALSE(HasWeguWindow(w, "Wegu Beta 1", true));  // the drop under the dialog opened nothing
        EXPECT_EQ(Cell(40, 20), "0");
    }
}

// Wegu writes nothing into its own folder: Save onto its samples, and Save
// As into the folder, are refused with the offer of Save As, which starts in
// the user's Documents.
TEST_F(School, NothingIsSavedIntoTheProgramFolder)
{
    const std::string folder = dir + "Wegu\\", samples = folder + "samples.pps";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(CopyFileW(Wide(BuildPath("wegu.exe")).c_str(), Wide(folder + "wegu.exe").c_str(), FALSE));
    ASSERT_TRUE(Put(samples, Image(33)));
    ASSERT_TRUE(StartWegu(w, NULL, "\"" + samples + "\"", folder + "wegu.exe"));
    EXPECT_EQ(Cell(40, 20), "33");
    Edit(40, 20, "1");
    // Each refusal names the file and asks whether to save elsewhere.
    const std::string offer = "\n\nSave your programs in another file?";
    PostMessageA(w.main, WM_COMMAND, IDM_SAVE, 0);
    std::string text = Message(IDNO);
    EXPECT_NE(text.find(samples), std::string::npos) << text;
    EXPECT_NE(text.find(offer), std::string::npos) << text;
    Choose(IDM_SAVE_AS, "Save As", folder + "mine.pps");
    text = Message(IDNO);
    EXPECT_NE(text.find(folder + "mine.pps"), std::string::npos) << text;
    EXPECT_NE(text.find(offer), std::string::npos) << text;
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"samples.pps", "wegu.exe"}));
    EXPECT_EQ(Bytes(samples), Image(33));

    PostMessageA(w.main, WM_COMMAND, IDM_SAVE, 0);
    Message(IDYES);
    HWND save = FindWeguWindow(w, "Save As");
    ASSERT_TRUE(save);
    wchar_t documents[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(NULL, CSIDL_PERSONAL, NULL, SHGFP_TYPE_CURRENT, documents), S_OK);
    EXPECT_EQ(DialogFolder(w, save), Utf8(documents));
    PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(save); }));
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"samples.pps", "wegu.exe"}));
}

}  // namespace
