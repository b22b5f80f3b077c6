// The in-place cell editor on the real main window with a real EDIT box.
#include "case_trace.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "sim/simulator.h"
#include "start_state.h"
#include "ui/cell_editor.h"
#include "test_windows.h"
#include <gtest/gtest.h>
#include <random>
#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Counts the status bar's text changes: one per simulation reset.
int statusWrites;
// The procedure the status bar had before the suite replaced it. CountingStatusProc hands every
// message on to it, so the bar goes on working while it is counted.
WNDPROC statusProc;
LRESULT CALLBACK CountingStatusProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETTEXT)
        statusWrites++;
    return CallWindowProcA(statusProc, hwnd, msg, wParam, lParam);
}

// One main window serves the whole suite; SetUp puts the program state back before each test. The
// helpers send their messages straight to the main window or the box, so real mouse and keyboard
// input is not involved.
class CellEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CreateWeguWindows();
        ASSERT_TRUE(hMainWnd);
        statusProc = (WNDPROC)SetWindowLongA(hStatusWnd, GWL_WNDPROC, (LONG)CountingStatusProc);
        SetForegroundWindow(hMainWnd);
    }
    static void TearDownTestSuite() { DestroyWindow(hMainWnd); }
    void SetUp() override
    {
        SetStartUpState();
        SetFocus(hMainWnd);
    }
    void TearDown() override
    {
        // A test may end with a box still open, as the first one does in the right column, so it
        // is committed here before the next SetUp resets the state.
        CommitCellEdit(editClickX, editClickY);
        Pump();
    }
    static void Pump() { PumpMessages(); }
    void Click(int x, int y)
    {
        SendMessageA(hMainWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
        Pump();
    }
    void Type(const char *text)
    {
        // The cast keeps characters from 0x80 up from being sign-extended in wParam. Nothing is
        // pumped until a later Key or Click.
        for (const char *c = text; *c; c++)
            SendMessageA(hCellEdit, WM_CHAR, (unsigned char)*c, 0);
    }
    void Key(int vk)
    {
        // hCellEdit is read anew for each key, so after a move the next key goes to the box that
        // is open then.
        SendMessageA(hCellEdit, WM_KEYDOWN, vk, 0);
        Pump();
    }
    std::string BoxText()
    {
        char text[64] = "";
        GetWindowTextA(hCellEdit, text, sizeof text);
        return text;
    }
    // The box's client-relative rectangle in the main window.
    RECT BoxRect()
    {
        RECT r;
        GetWindowRect(hCellEdit, &r);
        // Counting 2 points converts both corners of the RECT; NULL means they start as screen
        // coordinates.
        MapWindowPoints(NULL, hMainWnd, (POINT *)&r, 2);
        return r;
    }
    // Row n has its box's top at 17 + 16 * n: a top of 49 gives row 2, and 305 gives row 18.
    int BoxRow() { return (BoxRect().top - 17) / 16; }
};

TEST_F(CellEditor, ClickOpensTheBoxOverTheCellAndEnterStoresOnce)
{
    programs[0][2] = {-25, 8};
    Click(40, 50);
    ASSERT_EQ(editState, 1);
    RECT r = BoxRect();
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 49);
    EXPECT_EQ(r.right - r.left, 49);
    EXPECT_EQ(r.bottom - r.top, 15);
    EXPECT_EQ(BoxText(), "-25");
    DWORD start = 0, end = 0;
    // Start 0 and end 3 select all of "-25", which is why the "123" typed below replaces it
    // instead of being added to it.
    SendMessageA(hCellEdit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(GetFocus(), hCellEdit);

    running = 1;  // a run goes on from step 0
    currentStep = 4;
    Type("123");
    // The handle is kept because the check after Enter is about this very window, whatever
    // hCellEdit holds by then.
    HWND box = hCellEdit;
    statusWrites = 0;
    Key(VK_RETURN);
    EXPECT_EQ(editState, 0);
    EXPECT_FALSE(IsWindow(box));
    // Destroying the focused box reports a loss of focus; that must not
    // commit a second time.
    EXPECT_EQ(statusWrites, 1);
    EXPECT_EQ(programs[0][2].left, 123);
    // The commit writes only the half that was edited; the right value stays 8.
    EXPECT_EQ(programs[0][2].right, 8);
    EXPECT_EQ(currentStep, 0);
    EXPECT_EQ(running, 1);
    running = 0;

    Click(100, 50);
    EXPECT_EQ(editState, 2);
    EXPECT_EQ(BoxRect().left, 80);
    EXPECT_EQ(BoxText(), "8");
}

TEST_F(CellEditor, KeysMoveTheBoxWithinTheirBounds)
{
    struct Step {
        int key;             // 0: a click at (x, y) instead
        int x, y;
        const char *typed;   // typed before the key; a new box's text is selected
        int state, row;      // the box afterwards
    };
    // Each step goes on from the box the one before it left, so the order matters. Up stays put on
    // rows 0 and 1, Down on row 18, and Tab on the right cell of row 18; elsewhere Tab goes from
    // left to right, then to the left cell of the next row.
    const Step steps[] = {
        {0, 40, 50, "", 1, 2},        {VK_TAB, 0, 0, "2", 2, 2},   {VK_TAB, 0, 0, "3", 1, 3},
        {VK_UP, 0, 0, "4", 1, 2},      {VK_DOWN, 0, 0, "5", 1, 3},  {VK_ESCAPE, 0, 0, "", 1, 3},
        {0, 40, 20, "", 1, 0},         {VK_UP, 0, 0, "", 1, 0},     {0, 40, 32, "", 1, 1},
        {VK_UP, 0, 0, "", 1, 1},       {0, 40, 310, "", 1, 18},    {VK_DOWN, 0, 0, "", 1, 18},
        {VK_TAB, 0, 0, "7", 2, 18},    {VK_TAB, 0, 0, "", 2, 18},   {VK_DOWN, 0, 0, "", 2, 18},
        {0, 129, 50, "", 2, 2},        {VK_TAB, 0, 0, "", 1, 3},
    };
    for (const Step &s : steps) {
        CASE_TRACE(testing::Message() << "key " << s.key << " at " << s.x << "," << s.y);
        if (!s.key) {
            Click(s.x, s.y);
        } else {
            Type(s.typed);
            Key(s.key);
        }
        EXPECT_EQ(editState, s.state);
        EXPECT_EQ(BoxRow(), s.row);
        EXPECT_EQ(BoxRect().left, s.state == 1 ? 30 : 80);
    }
    // Each move stored the cell it left.
    EXPECT_EQ(programs[0][2].left, 5);
    // Row 2's left cell got 2 and later 5, its right cell 3, and row 3's left cell 4 before Up
    // left it.
    EXPECT_EQ(programs[0][2].right, 3);
    EXPECT_EQ(programs[0][3].left, 4);
    EXPECT_EQ(programs[0][18].left, 7);
}

TEST_F(CellEditor, LossOfFocusCommitsOnce)
{
    // y = 66 lies in row 3, as (66 - 17) / 16 = 3.
    Click(40, 66);
    Type("77");
    HWND box = hCellEdit;
    statusWrites = 0;
    SetFocus(hMainWnd);
    Pump();
    EXPECT_EQ(statusWrites, 1);
    EXPECT_EQ(editState, 0);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(programs[0][3].left, 77);
}

TEST_F(CellEditor, StoresWhatAtoiGivesOfTheFirstNineCharacters)
{
    // The sign counts among the nine characters: "-123456789" is cut to "-12345678", while
    // "1234567890" keeps nine digits.
    const struct {
        const char *text;
        int32_t value;
    } cases[] = {{"", 0},          {"  42", 42},        {"+17", 17},         {"-", 0},
                 {"--5", 0},       {"+-5", 0},          {"12abc", 12},       {"abc", 0},
                 {"1234567890", 123456789}, {"-123456789", -12345678}, {"999999999", 999999999},
                 {" -0012", -12}};
    for (const auto &c : cases) {
        CASE_TRACE(c.text);
        // No case expects -1, so a commit that stored nothing fails even where the result should
        // be 0.
        programs[0][5].right = -1;
        Click(100, 100);
        ASSERT_EQ(editState, 2);
        SetWindowTextA(hCellEdit, c.text);
        Key(VK_RETURN);
        EXPECT_EQ(programs[0][5].right, c.value);
    }
}

// atoi's rule, written out: white space, one sign, then digits.
int32_t Reference(const std::string &text)
{
    size_t i = 0;
    // strchr also finds the terminating zero of its list, so a zero character in the text needs
    // the extra test to not count as white space.
    while (i < text.size() && strchr(" \t\n\v\f\r", text[i]) && text[i])
        i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    return (int32_t)(negative ? -value : value);
}

TEST_F(CellEditor, TypedTextStoresWhatAtoiGivesOfItsFirstNineCharacters)
{
    const char *const pieces[] = {"", " ", "  ", "+", "-", "--", "+-", "0", "7", "42", "999999999",
                                  "1234567890123", "abc", "x", "\xE9", "\xA0", "\xFF", "\x80",
                                  "12abc", "\t", ".", "e5", "0x1F", "00000000001"};
    // The fixed seed gives the same texts on every run, so a failing one comes up again.
    std::mt19937 random(9);
    int stored = 0;
    for (int n = 0; n < 1500; n++) {
        std::string text;
        int parts = (int)(random() % 5);
        for (int p = 0; p < parts; p++)
            text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        if (text.size() > 40)
            text.resize(40);
        CASE_TRACE(text);
        // A value left from the round before could hide a commit that stored nothing.
        programs[0][4].left = 12345;
        currentProgram = 0;
        SendMessageA(hMainWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 90));
        ASSERT_EQ(editState, 1);
        SetWindowTextA(hCellEdit, text.c_str());
        SendMessageA(hCellEdit, WM_KEYDOWN, VK_RETURN, 0);
        Pump();
        ASSERT_EQ(editState, 0);
        // The cut to nine characters comes before the parsing, so leading spaces and signs use up
        // places that digits would have had.
        ASSERT_EQ(programs[0][4].left, Reference(text.substr(0, 9)));
        stored++;
    }
    printf("%d generated texts stored\n", stored);
}

TEST_F(CellEditor, SelectingAnotherProgramFirstCommitsIntoTheOldOne)
{
    Click(40, 50);
    Type("55");
    // The click both closes the box and changes currentProgram. The 55 must be stored before the
    // change, or it would land in program 3's row 2, which is checked to be still 0.
    Click(10, 100);  // program 3
    EXPECT_EQ(editState, 0);
    EXPECT_EQ(currentProgram, 3);
    EXPECT_EQ(programs[0][2].left, 55);
    EXPECT_EQ(programs[3][2].left, 0);
    Click(10, 320);  // the last pixel row selects nothing
    EXPECT_EQ(currentProgram, 3);
}

TEST_F(CellEditor, SelectingAnotherProgramDuringARunRestartsItFromItsFirstStep)
{
    programs[0][0] = programs[0][1] = {39, 39};
    programs[3][0] = {-39, -39};
    ResetSimulation();
    StartSimulation();
    // 25 ticks are enough to finish step 0, so the restart at step 0 below can be told from a run
    // that never left it.
    for (int tick = 0; tick < 25; tick++)  // into step 1
        SimulationTick();
    ASSERT_EQ(currentStep, 1);
    Click(10, 100);  // program 3
    EXPECT_EQ(currentProgram, 3);
    EXPECT_EQ(running, 1);
    EXPECT_EQ(currentStep, 0);
    EXPECT_EQ(subStepsDone, 0);
    EXPECT_EQ(posX, 0);
    EXPECT_EQ(StatusBarText(), "Robot Position :  x=0.000, y=0.000");
    SimulationTick();
    EXPECT_LT(posX, 0);  // program 3's first step runs backwards
    // The run is stopped so that it does not go on into the next test.
    StopSimulation();
}

TEST_F(CellEditor, ABoxThatCannotBeCreatedLeavesNothingOpen)
{
    HWND main = hMainWnd;
    hMainWnd = NULL;  // no parent: a child EDIT cannot be created
    // TearDown passes these two to CommitCellEdit, so they are set to match the cell tried here.
    editClickX = 40;
    editClickY = 50;
    BeginCellEdit(40, 50);
    // The handle is put back before the check, as TearDown and the end of the suite need the real
    // window.
    hMainWnd = main;
    EXPECT_EQ(editState, 0);
}

}  // namespace
