// Names in any alphabet through the real exe as a user gives them: typed
// into its file dialogs (Save As, Save, Open and the replace question), a
// path of more bytes than MAX_PATH, and Help from a folder of such a name.
// The files on disk are listed by their wide names.
#include "res/resource.h"
#include "test_folder.h"
#include "wegu_process.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// UTF-8, as the test program's own code page is.
const std::string jiri = "Ji\u0159\u00ED", oyvind = "\u00D8yvind", zhang = "\u5F20\u4F1F";
const std::string lookAlike = "Jir\u00ED";  // what code page 1252 makes of Jiří

// The names in a folder, as the system holds them.
std::set<std::string> Listing(const std::string &folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
        if (wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L".."))
            names.insert(Utf8(found.cFileName));
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    return names;
}

// A file's bytes, opened by its wide name.
std::vector<unsigned char> Bytes(const std::string &path)
{
    std::vector<unsigned char> bytes(2000);
    DWORD got = 0;
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    ReadFile(file, bytes.data(), (DWORD)bytes.size(), &got, NULL);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

bool Put(const std::string &path, const std::vector<unsigned char> &bytes)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, NULL);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// Removes the folders an earlier run left in the folder, with their files.
void RemoveFolders(const std::string &folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
        std::string path = folder + Utf8(found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW(Wide(path).c_str());
        else if (wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L"..")) {
            RemoveFolders(path + "\\");
            RemoveDirectoryW(Wide(path).c_str());
        }
    }
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

bool MakeFolder(const std::string &path)
{
    return CreateDirectoryW(Wide(path).c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// A table image whose first value is first.
std::vector<unsigned char> Image(unsigned char first)
{
    std::vector<unsigned char> bytes(1600, 0);
    bytes[0] = first;
    return bytes;
}

class Names : public ::testing::Test {
protected:
    Wegu w;
    std::string dir = TestFolder("wegu_names_test");
    void SetUp() override { RemoveFolders(dir); }
    void TearDown() override
    {
        if (w.main)
            EXPECT_EQ(CloseWegu(w, WM_CLOSE, 0, true), 0);
    }
    HWND Box() { return GetDlgItem(w.main, IDC_CELL_EDIT); }
    void Edit(int x, int y, const char *text)
    {
        Click(w, x, y);
        ASSERT_TRUE(Box());
        Type(w, Box(), text);
        Key(w, Box(), VK_RETURN);
    }
    std::string Cell(int x, int y)
    {
        Click(w, x, y);
        HWND box = Box();
        std::string text = box ? WindowText(box) : "(no box)";
        if (box)
            Key(w, box, VK_RETURN);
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
TEST_F(Names, EveryNameGoesThroughTheDialogsAsTyped)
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
    EXPECT_FALSE(FindMessageBox(w, NULL, 300));  // nothing to replace: no question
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
    EXPECT_FALSE(FindMessageBox(w, NULL, 300)) << "the file was refused";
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
TEST_F(Names, APathOfMoreBytesThanMaxPathIsSavedAndOpened)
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
    EXPECT_FALSE(FindMessageBox(w, NULL, 300)) << WindowTextW(GetDlgItem(FindMessageBox(w, NULL, 0), 0xFFFF));
    EXPECT_EQ(Listing(folder), std::set<std::string>{zhang + ".pps"});
    EXPECT_EQ(Bytes(path), Image(5));

    ASSERT_TRUE(Put(path, Image(44)));
    Choose(IDM_OPEN, "Open", path);  // no question: the 5 was saved
    EXPECT_EQ(Cell(40, 20), "44");
}

TEST_F(Names, HelpOpensFromAFolderOfChineseName)
{
    const std::string folder = dir + zhang + "\\";
    ASSERT_TRUE(MakeFolder(folder));
    for (const char *file : {"wegu.exe", "Wegu.chm"})
        ASSERT_TRUE(CopyFileW(Wide(BuildPath(file)).c_str(), Wide(folder + file).c_str(), FALSE)) << file;
    ASSERT_TRUE(StartWegu(w, NULL, "", folder + "wegu.exe"));
    PostMessageA(w.main, WM_COMMAND, IDM_HELP_CONTENT, 0);
    EXPECT_TRUE(FindWeguWindow(w, "Wegu Help", 15000));
}

}  // namespace
