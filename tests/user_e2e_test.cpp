// The real exe driven from outside as a user drives it: cells, runs, end
// markers, programs, zoom, the Info window, the About box, files, the
// question before unsaved programs are thrown away, and help.
#include "case_trace.h"
#include "res/resource.h"
#include "hold_file.h"
#include "test_folder.h"
#include "wegu_process.h"
#include <functional>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <thread>
#include <vector>

namespace {

const char origin[] = "Robot Position :  x=0.000, y=0.000";
const char question[] = "Save the changes to your programs?";

class User : public ::testing::Test {
protected:
    Wegu w;
    std::string dir = TestFolder("wegu_user_test");
    void TearDown() override
    {
        if (w.main)
            EXPECT_EQ(CloseWegu(w, WM_CLOSE, 0, true), 0);
    }
    HWND Box() { return GetDlgItem(w.main, IDC_CELL_EDIT); }
    std::string Status() { return WindowText(w.status); }
    std::string Cell(int x, int y) { return CellText(w, x, y); }
    void Edit(int x, int y, const char *text) { ASSERT_TRUE(EditCell(w, x, y, text)); }
    bool Ended(int ms = 30000) { return WaitForSingleObject(w.process.hProcess, ms) == WAIT_OBJECT_0; }
    // Waits for the question whether to save the programs and answers it.
    void Answer(int button)
    {
        HWND box = FindMessageBox(w, "Wegu Beta 1");
        ASSERT_TRUE(box);
        EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)), question);
        for (int id : {IDYES, IDNO, IDCANCEL})
            EXPECT_TRUE(GetDlgItem(box, id)) << id;
        PostMessageA(box, WM_COMMAND, button, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    }
    // Gives true when the robot moves: the status text changes.
    bool Moves()
    {
        std::string before = Status();
        return WaitFor([&] { return Status() != before; });
    }
    int CountInView(COLORREF colour)
    {
        Capture c = CaptureClient(w.main);
        int n = 0;
        for (int y = 0; y < 321; y++)
            for (int x = 149; x < 469; x++)
                n += c.At(x, y) == colour;
        return n;
    }
};

TEST_F(User, EditsCellsAndRunsWithMenuKeyAndClicks)
{
    ASSERT_TRUE(StartWegu(w));
    Click(w, 40, 20);
    ASSERT_TRUE(Box());
    EXPECT_EQ(WindowText(Box()), "0");
    Type(w, Box(), "39");
    Key(w, Box(), VK_TAB);
    Type(w, Box(), "39");
    Key(w, Box(), VK_RETURN);
    EXPECT_FALSE(Box());
    EXPECT_EQ(Status(), origin);  // the store reset the simulation
    EXPECT_EQ(Cell(40, 20), "39");
    EXPECT_EQ(Cell(100, 20), "39");

    Command(w, IDM_START);
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    Click(w, 300, 150);  // pause
    EXPECT_FALSE(TimerRuns(w));
    Click(w, 300, 150);  // resume
    EXPECT_TRUE(Moves());
    EXPECT_TRUE(WaitFor([&] { return Status() == origin; }));  // the run ends

    Key(w, w.main, VK_F5);
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    Command(w, IDM_STOP);
    Command(w, IDM_RESET);
    EXPECT_EQ(Status(), origin);

    // F5 goes to a focused edit box, which ignores it.
    Click(w, 40, 36);
    ASSERT_TRUE(Box());
    Key(w, Box(), VK_F5);
    EXPECT_FALSE(TimerRuns(w));
    EXPECT_TRUE(Box());
    // Start from the menu stores the box's value first, then runs it.
    Type(w, Box(), "390");
    Command(w, IDM_START);
    EXPECT_FALSE(Box());
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    // An edit during the run puts the robot back at the origin; the run goes on.
    Edit(40, 52, "0");
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    Command(w, IDM_STOP);
    EXPECT_EQ(Cell(40, 36), "390");
}

TEST_F(User, EndMarkersAreSetMovedAndClearedByClicks)
{
    ASSERT_TRUE(StartWegu(w));
    const Capture marker = LoadPicture("marker.bmp");
    auto markerAt = [&](const Capture &c, int row) {
        for (int y = 0; y < 14; y++)
            for (int x = 0; x < 14; x++)
                if (c.At(133 + x, 17 + 16 * row + y) != marker.At(x, y))
                    return false;
        return true;
    };
    auto empty = [&](const Capture &c) {
        for (int y = 1; y < 320; y++)
            for (int x = 133; x < 147; x++)
                if (c.At(x, y) != RGB(255, 255, 255))
                    return false;
        return true;
    };
    Click(w, 140, 69);  // row 3
    EXPECT_TRUE(markerAt(CaptureClient(w.main), 3));
    Click(w, 140, 69);
    EXPECT_TRUE(empty(CaptureClient(w.main)));
    Click(w, 140, 69);
    Click(w, 140, 133);  // row 7
    Capture moved = CaptureClient(w.main);
    EXPECT_TRUE(markerAt(moved, 7));
    EXPECT_FALSE(markerAt(moved, 3));
    Click(w, 140, 5);  // the header band
    EXPECT_TRUE(empty(CaptureClient(w.main)));
}

TEST_F(User, SelectorClicksChangeTheProgramShown)
{
    ASSERT_TRUE(StartWegu(w));
    Edit(40, 20, "11");
    Click(w, 10, 100);  // program 3
    EXPECT_EQ(Cell(40, 20), "0");
    Edit(40, 20, "33");
    Click(w, 10, 5);  // program 0
    EXPECT_EQ(Cell(40, 20), "11");
    Click(w, 10, 300);  // program 9
    EXPECT_EQ(Cell(40, 20), "0");
    Click(w, 10, 110);
    EXPECT_EQ(Cell(40, 20), "33");
}

TEST_F(User, ZoomByRightClickAndByTheMenu)
{
    ASSERT_TRUE(StartWegu(w));
    const COLORREF black = 0, red = RGB(255, 0, 0);
    int normal = CountInView(black);
    Click(w, 309, 160, WM_RBUTTONDOWN);  // the world origin
    int zoomed = CountInView(black);
    EXPECT_GT(zoomed, 2 * normal);  // the robot drawn at 27 px instead of 10
    EXPECT_EQ(MenuState(w, IDM_ZOOM) & MF_CHECKED, 0u);
    Click(w, 309, 160, WM_RBUTTONDOWN);
    EXPECT_EQ(CountInView(black), normal);
    Click(w, 100, 160, WM_RBUTTONDOWN);  // outside the view: nothing
    EXPECT_EQ(CountInView(black), normal);

    // A trail, then the menu's zoom twice: the trail is gone.
    Edit(40, 20, "39");
    Edit(100, 20, "39");
    Command(w, IDM_START);
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    EXPECT_TRUE(WaitFor([&] { return Status() == origin; }));
    EXPECT_GT(CountInView(red), 10);
    Command(w, IDM_ZOOM);
    EXPECT_EQ(MenuState(w, IDM_ZOOM) & MF_CHECKED, (UINT)MF_CHECKED);
    Command(w, IDM_ZOOM);
    EXPECT_EQ(MenuState(w, IDM_ZOOM) & MF_CHECKED, 0u);
    EXPECT_EQ(CountInView(red), 2);  // only the robot's own two pixels
}

TEST_F(User, ViewInfoHidesAndShowsTheInfoWindow)
{
    ASSERT_TRUE(StartWegu(w));
    Command(w, IDM_VIEW_INFO);
    EXPECT_FALSE(IsWindowVisible(w.info));
    EXPECT_EQ(MenuState(w, IDM_VIEW_INFO) & MF_CHECKED, 0u);
    Command(w, IDM_VIEW_INFO);
    EXPECT_TRUE(IsWindowVisible(w.info));
    EXPECT_EQ(MenuState(w, IDM_VIEW_INFO) & MF_CHECKED, (UINT)MF_CHECKED);
    PostMessageA(w.info, WM_CLOSE, 0, 0);
    Sync(w);
    EXPECT_FALSE(IsWindowVisible(w.info));
    EXPECT_EQ(MenuState(w, IDM_VIEW_INFO) & MF_CHECKED, 0u);
    Command(w, IDM_VIEW_INFO);
    EXPECT_TRUE(IsWindowVisible(w.info));
    EXPECT_EQ(MenuState(w, IDM_VIEW_INFO) & MF_CHECKED, (UINT)MF_CHECKED);
}

// The Info window's picture says what the run does: stopped, running in the
// normal view, running in the zoom view, against the wall.
TEST_F(User, InfoWindowShowsThePictureOfWhatTheRunDoes)
{
    ASSERT_TRUE(StartWegu(w));
    HWND picture = GetDlgItem(w.info, IDC_INFO_PICTURE);
    ASSERT_TRUE(picture);
    POINT at = {0, 0};  // the picture's place in the window
    MapWindowPoints(picture, w.info, &at, 1);
    auto shows = [&](const char *name) {
        // The control from another process reads black: the window is captured.
        const Capture want = LoadPicture(name), shown = CaptureClient(w.info);
        if (shown.width < at.x + want.width || shown.height < at.y + want.height)
            return false;
        for (int y = 0; y < want.height; y++)
            for (int x = 0; x < want.width; x++)
                if (shown.At(at.x + x, at.y + y) != want.At(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(shows("stopped.bmp"));
    Edit(40, 20, "390");  // into the right wall after 115 ticks, 3.5 s
    Edit(100, 20, "390");
    Command(w, IDM_START);
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    EXPECT_TRUE(shows("running.bmp"));
    Click(w, 309, 160, WM_RBUTTONDOWN);  // the zoom view
    EXPECT_TRUE(WaitFor([&] { return shows("zoom.bmp"); }));
    Click(w, 309, 160, WM_RBUTTONDOWN);  // back to the normal view
    EXPECT_TRUE(WaitFor([&] { return shows("running.bmp"); }));
    EXPECT_TRUE(WaitFor([&] { return Status().find("COLLISION") != std::string::npos; }));
    EXPECT_TRUE(shows("collision.bmp"));
    Command(w, IDM_STOP);
    EXPECT_TRUE(shows("stopped.bmp"));
}

TEST_F(User, AboutBoxShowsItsLinesAndClosesWithOkAndEscape)
{
    ASSERT_TRUE(StartWegu(w));
    const char *const lines =
        "Wegu Beta 1\nVERSION : Beta 1 - BUILD : 27\n\nWegu is a Robot Rovlets Simulator\n\n"
        "Wegu is an educational product\n\nSee Help Content for details";
    PostMessageA(w.main, WM_COMMAND, IDM_ABOUT, 0);
    HWND about = FindWeguWindow(w, "About Wegu !");
    ASSERT_TRUE(about);
    EXPECT_EQ(WindowText(GetDlgItem(about, IDC_ABOUT_TEXT)), lines);
    PostMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));

    // Alt + "/" typed on the keyboard with the focus on the main window (an
    // accelerator reads the real state of the Alt key), then Escape.
    SetForegroundWindow(w.main);
    Sync(w);
    INPUT keys[4] = {};
    const WORD vks[4] = {VK_MENU, VK_OEM_2, VK_OEM_2, VK_MENU};
    for (int i = 0; i < 4; i++) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vks[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof keys[0]);
    about = FindWeguWindow(w, "About Wegu !");
    ASSERT_TRUE(about);
    Key(w, GetDlgItem(about, IDOK), VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
}

// Types a name into a file dialog and presses OK; the dialog then closes,
// unless it asks first.
void ChooseFile(HWND dialog, const std::string &name, bool closes = true)
{
    HWND field = GetDlgItem(dialog, 0x47C);  // the file name box
    if (!field)
        field = GetDlgItem(dialog, 0x480);
    ASSERT_TRUE(field);
    SendMessageA(field, WM_SETTEXT, 0, (LPARAM)name.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    if (closes)
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
}

// The report of a file that could not be read, in lower case, closed with
// OK; or of one that could not be written, which ends with the question
// whether to save in another file: answered No, and given without it.
std::string TakeReport(const Wegu &w, int button = IDOK)
{
    HWND report = FindMessageBox(w, "Wegu Beta 1");
    if (!report)
        return "(no report)";
    std::string text = WindowText(GetDlgItem(report, 0xFFFF));
    for (char &c : text)
        c = (char)tolower((unsigned char)c);
    EXPECT_EQ(GetDlgItem(report, IDYES) != NULL, button == IDNO) << text;
    PostMessageA(report, WM_COMMAND, button, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(report); }));
    if (button == IDNO) {
        const std::string offer = "\n\nsave your programs in another file?";
        size_t at = text.rfind(offer);
        EXPECT_TRUE(at != std::string::npos && at + offer.size() == text.size())
            << "no question what Yes does: " << text;
        text = text.substr(0, at);
    }
    return text;
}

TEST_F(User, OpenAndSaveThroughTheDialogsAndTheirFailures)
{
    std::string given = dir + "given.pps", saved = dir + "robot.pps";
    SetFileAttributesA(saved.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(saved.c_str());
    int32_t image[400] = {123, -45};
    FILE *f = fopen(given.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(image, 1, sizeof image, f);
    fclose(f);

    ASSERT_TRUE(StartWegu(w));
    PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
    HWND open = FindWeguWindow(w, "Open");
    ASSERT_TRUE(open);
    ChooseFile(open, given);
    EXPECT_EQ(Cell(40, 20), "123");
    EXPECT_EQ(Cell(100, 20), "-45");

    PostMessageA(w.main, WM_COMMAND, IDM_SAVE_AS, 0);
    HWND save = FindWeguWindow(w, "Save As");
    ASSERT_TRUE(save);
    ChooseFile(save, dir + "robot");  // the dialog adds the extension
    Sync(w);                          // the file is written once the dialog has gone
    std::vector<unsigned char> bytes = ReadBytes(saved);
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes[0], 123);
    EXPECT_EQ(bytes[4], 0xD3);  // -45

    // Save goes to the file just chosen; a read-only one is reported and kept.
    SetFileAttributesA(saved.c_str(), FILE_ATTRIBUTE_READONLY);
    Edit(40, 36, "7");
    PostMessageA(w.main, WM_COMMAND, IDM_SAVE, 0);
    std::string text = TakeReport(w, IDNO);
    EXPECT_NE(text.find("robot.pps"), std::string::npos) << text;
    EXPECT_GT(text.size(), text.find("robot.pps") + 12) << "no reason given: " << text;
    EXPECT_EQ(ReadBytes(saved), bytes);
    SetFileAttributesA(saved.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Files that cannot be read, after No to the question that the unsaved 7
    // brings: one that another program holds open, and one that is not a
    // program file. Each is reported, and the table, the current file name
    // and the file stay as they were.
    std::string other = dir + "short.pps";
    const std::vector<unsigned char> shortFile(16, 0x41);
    ASSERT_TRUE(WriteBytes(other, shortFile));
    HeldFile holder;
    ASSERT_TRUE(HoldFile(given, holder));
    const struct {
        std::string path, reason;
    } refused[] = {
        {given, "given.pps"},
        {other, "short.pps\n\na wegu program file holds exactly 1600 bytes, and this one holds 16."},
    };
    for (const auto &file : refused) {
        CASE_TRACE(file.path);
        PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
        Answer(IDNO);
        open = FindWeguWindow(w, "Open");
        ASSERT_TRUE(open);
        ChooseFile(open, file.path);
        text = TakeReport(w);
        EXPECT_NE(text.find(file.reason), std::string::npos) << text;
        EXPECT_EQ(Cell(40, 36), "7");  // the edit made after the last save is still there
        EXPECT_EQ(Cell(40, 20), "123");
    }
    ReleaseFile(holder);
    EXPECT_EQ(ReadBytes(other), shortFile);
    Command(w, IDM_SAVE);  // still goes to robot.pps, without a question
    bytes = ReadBytes(saved);
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes[0], 123);
    EXPECT_EQ(bytes[8], 7);
    EXPECT_EQ(ReadBytes(other), shortFile);

    // Save with a box open keeps what the box shows: the value is stored first.
    Click(w, 40, 52);
    ASSERT_TRUE(Box());
    Type(w, Box(), "123");
    Command(w, IDM_SAVE);
    EXPECT_FALSE(Box());
    bytes = ReadBytes(saved);
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes[16], 123);
}

// The save dialog asks before it replaces a file: No keeps it byte for byte
// and goes back to the dialog, Yes replaces it.
TEST_F(User, SaveAsOntoAnExistingFileAsksFirst)
{
    std::string existing = dir + "existing.pps";
    const std::vector<unsigned char> old(1600, 0x5A);
    ASSERT_TRUE(WriteBytes(existing, old));
    ASSERT_TRUE(StartWegu(w));
    Edit(40, 20, "9");
    for (int answer : {IDNO, IDYES}) {
        CASE_TRACE(answer);
        PostMessageA(w.main, WM_COMMAND, IDM_SAVE_AS, 0);
        HWND save = FindWeguWindow(w, "Save As");
        ASSERT_TRUE(save);
        ChooseFile(save, existing, false);
        HWND prompt = FindMessageBox(w, NULL);  // the platform's title ("Error" in Wine)
        ASSERT_TRUE(prompt);
        EXPECT_EQ(GetWindow(prompt, GW_OWNER), save);
        std::string text = WindowText(GetDlgItem(prompt, 0xFFFF));
        for (char &c : text)
            c = (char)tolower((unsigned char)c);
        EXPECT_NE(text.find("already exists"), std::string::npos) << text;
        PostMessageA(prompt, WM_COMMAND, answer, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(prompt); }));
        if (answer == IDNO) {
            EXPECT_TRUE(IsWindow(save));  // back in the dialog
            PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
        }
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(save); }));
        Sync(w);
        if (answer == IDNO)
            EXPECT_EQ(ReadBytes(existing), old);
    }
    std::vector<unsigned char> bytes = ReadBytes(existing);
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(bytes[1], 0);
}

// Closing with changed programs asks first. Cancel goes back with the run
// still going under the question; No throws the programs away.
TEST_F(User, ClosingWithChangedProgramsAsksCancelGoesBackNoEnds)
{
    ASSERT_TRUE(StartWegu(w));
    Edit(40, 20, "195");  // 50 units ahead in 100 ticks, 3 s
    Edit(100, 20, "195");
    Command(w, IDM_START);
    EXPECT_TRUE(WaitFor([&] { return Status() != origin; }));
    PostMessageA(w.main, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box, Alt+F4
    ASSERT_TRUE(FindMessageBox(w, "Wegu Beta 1"));
    EXPECT_TRUE(Moves());  // the run goes on under the question
    // A second close while the question is open waits for it.
    PostMessageA(w.main, WM_CLOSE, 0, 0);
    Answer(IDCANCEL);
    Sync(w);
    EXPECT_FALSE(HasWeguWindow(w, "Wegu Beta 1", true));
    EXPECT_FALSE(Ended(0));
    EXPECT_TRUE(IsWindowVisible(w.main));
    // Logging off asks too, and Cancel keeps the session from ending.
    LRESULT mayEnd = -1;
    std::thread logOff([&] { mayEnd = SendMessageA(w.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF); });
    Answer(IDCANCEL);
    logOff.join();
    EXPECT_EQ(mayEnd, FALSE);
    EXPECT_FALSE(Ended(0));
    Command(w, IDM_STOP);
    EXPECT_EQ(Cell(40, 20), "195");

    PostMessageA(w.main, WM_COMMAND, IDM_EXIT, 0);
    Answer(IDNO);
    EXPECT_TRUE(Ended());
}

// A value typed and typed back, and end markers, are no change: the window
// closes without a question.
TEST_F(User, ProgramsAsTheyStartedCloseWithoutAQuestion)
{
    ASSERT_TRUE(StartWegu(w));
    Edit(40, 36, "5");
    Edit(40, 36, "0");
    Click(w, 140, 69);  // an end marker on row 3
    PostMessageA(w.main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ended());
}

// Yes saves, through Save As when there is no file yet; a save that is
// cancelled or fails keeps the window open. A value typed into a box that is
// still open is saved too.
TEST_F(User, YesSavesTheProgramsBeforeTheWindowCloses)
{
    std::string path = dir + "closing.pps";
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    ASSERT_TRUE(StartWegu(w));
    Click(w, 40, 20);
    ASSERT_TRUE(Box());
    Type(w, Box(), "123");  // no Enter
    PostMessageA(w.main, WM_CLOSE, 0, 0);
    Answer(IDYES);
    HWND save = FindWeguWindow(w, "Save As");
    ASSERT_TRUE(save);
    PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(save); }));
    Sync(w);
    EXPECT_TRUE(IsWindow(w.main));
    EXPECT_EQ(Cell(40, 20), "123");

    PostMessageA(w.main, WM_CLOSE, 0, 0);
    Answer(IDYES);
    save = FindWeguWindow(w, "Save As");
    ASSERT_TRUE(save);
    ChooseFile(save, path);
    EXPECT_TRUE(Ended());
    std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes[0], 123);
}

// With a current file, Yes saves to it without a dialog; a failed save is
// reported and keeps the window open. The question also comes before Open.
TEST_F(User, YesSavesToTheCurrentFileAndAFailedSaveKeepsTheWindow)
{
    std::string path = dir + "current.pps";
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>(1600, 0)));
    ASSERT_TRUE(StartWegu(w));
    PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
    HWND open = FindWeguWindow(w, "Open");  // nothing changed: no question
    ASSERT_TRUE(open);
    ChooseFile(open, path);
    Edit(40, 20, "8");

    PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
    Answer(IDCANCEL);
    Sync(w);
    EXPECT_FALSE(HasWeguWindow(w, "Open"));

    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    PostMessageA(w.main, WM_COMMAND, IDM_EXIT, 0);
    Answer(IDYES);
    std::string text = TakeReport(w, IDNO);
    EXPECT_NE(text.find("current.pps"), std::string::npos) << text;
    EXPECT_GT(text.size(), text.find("current.pps") + 12) << "no reason given: " << text;
    Sync(w);
    EXPECT_TRUE(IsWindow(w.main));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), std::vector<unsigned char>(1600, 0));

    PostMessageA(w.main, WM_COMMAND, IDM_EXIT, 0);
    Answer(IDYES);
    EXPECT_TRUE(Ended());
    std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(bytes[0], 8);
}

// Logging off with each of Wegu's dialogs open in turn: the session may end
// when nothing would be lost; with changed programs it is refused, as the
// question cannot come under a dialog. The dialog stays and Wegu goes on.
// The reason Windows shows is registered while the question waits and while
// a refusal's dialog stays open, and only then.
TEST_F(User, LogOffUnderADialogIsRefusedOnlyWhenProgramsHaveChanged)
{
    std::string refused = dir + "short.pps";
    ASSERT_TRUE(WriteBytes(refused, std::vector<unsigned char>(16, 1)));
    ASSERT_TRUE(StartWegu(w));
    EXPECT_FALSE(SessionHeld(w));  // the stand-ins in place
    // Opens the dialog, gives it and the button that closes it.
    const struct {
        const char *name;
        std::function<HWND(bool changed)> open;
        int close;
    } dialogs[] = {
        {"no dialog", [](bool) { return (HWND)NULL; }, 0},
        {"About box",
         [&](bool) {
             PostMessageA(w.main, WM_COMMAND, IDM_ABOUT, 0);
             return FindWeguWindow(w, "About Wegu !");
         },
         IDOK},
        {"file dialog",
         [&](bool) {
             PostMessageA(w.main, WM_COMMAND, IDM_SAVE_AS, 0);
             return FindWeguWindow(w, "Save As");
         },
         IDCANCEL},
        {"message box",  // the report of a file that is not a program file
         [&](bool changed) {
             PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
             if (changed)
                 Answer(IDNO);  // the question before Open
             HWND open = FindWeguWindow(w, "Open");
             if (!open)
                 return (HWND)NULL;
             ChooseFile(open, refused);
             return FindMessageBox(w, "Wegu Beta 1");
         },
         IDOK},
    };
    for (bool changed : {false, true}) {
        if (changed)
            Edit(40, 20, "5");
        for (const auto &d : dialogs) {
            CASE_TRACE(testing::Message() << d.name << (changed ? ", changed" : ", unchanged"));
            HWND dialog = d.open(changed);
            if (d.close)
                ASSERT_TRUE(dialog);
            DWORD_PTR mayEnd = 2;
            if (!d.close && changed) {  // the question comes; Cancel keeps Wegu
                std::thread logOff([&] {
                    SendMessageTimeoutA(w.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                        SMTO_NORMAL, 30000, &mayEnd);
                });
                ASSERT_TRUE(FindMessageBox(w, "Wegu Beta 1"));
                EXPECT_TRUE(SessionHeld(w)) << "no reason while the question waits";
                EXPECT_EQ(SessionReason(w), L"Your programs have changes that are not saved.");
                Answer(IDCANCEL);
                logOff.join();
            } else {
                EXPECT_TRUE(SendMessageTimeoutA(w.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                                SMTO_NORMAL, 30000, &mayEnd));
                Sync(w);
                if (!d.close)
                    EXPECT_FALSE(HasWeguWindow(w, "Wegu Beta 1", true)) << "a question came";
            }
            EXPECT_EQ(mayEnd, (DWORD_PTR)!changed);
            // Windows keeps the reason while the refusal's dialog is open.
            EXPECT_EQ(SessionHeld(w), changed && d.close);
            if (d.close) {
                EXPECT_TRUE(IsWindowVisible(dialog));
                PostMessageA(dialog, WM_COMMAND, d.close, 0);
                EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
            }
            Sync(w);
            EXPECT_FALSE(SessionHeld(w)) << "the reason stays once nothing would be lost";
            EXPECT_FALSE(Ended(0));
        }
    }
    EXPECT_EQ(Cell(40, 20), "5");
}

TEST_F(User, HelpOpensTheProgramsOwnFileWhateverTheCurrentFolder)
{
    std::string planted = dir + "Wegu.chm";
    ASSERT_TRUE(CopyFileA(BuildPath("tests\\Planted.chm").c_str(), planted.c_str(), FALSE));
    ASSERT_TRUE(StartWegu(w, dir.c_str()));
    PostMessageA(w.main, WM_COMMAND, IDM_HELP_CONTENT, 0);
    EXPECT_TRUE(FindWeguWindow(w, "Wegu Help", 60000));
    EXPECT_FALSE(FindWeguWindow(w, "Planted help", 0));
}

// Reset on a paused run puts the robot back at the origin in the arena, as
// the status bar says: the view is as at the start but for the trail.
TEST_F(User, ResetOnAPausedRunPutsTheRobotBackAtTheOrigin)
{
    ASSERT_TRUE(StartWegu(w));
    const Capture start = CaptureClient(w.main);
    Edit(40, 20, "195");  // 50 units ahead in 100 ticks, 3 s
    Edit(100, 20, "195");
    Command(w, IDM_START);
    EXPECT_TRUE(WaitFor([&] {
        float x;
        return sscanf(Status().c_str(), "Robot Position :  x=%f", &x) == 1 && x > 15;
    }));
    Click(w, 300, 100);  // pause
    // Pixels of the view that are neither as at the start nor the trail's.
    auto moved = [&](const Capture &c) {
        int n = 0;
        for (int y = 0; y < 300; y++)  // above the status bar
            for (int x = 149; x < c.width; x++)
                n += c.At(x, y) != start.At(x, y) && c.At(x, y) != RGB(255, 0, 0);
        return n;
    };
    EXPECT_GT(moved(CaptureClient(w.main)), 20);  // the robot away from the origin
    Command(w, IDM_RESET);
    EXPECT_EQ(Status(), origin);
    EXPECT_EQ(moved(CaptureClient(w.main)), 0);
}

}  // namespace
