// The program table's file image, its reads and writes, and its selectors.
#include "program/program_table.h"
#include "start_state.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The table, the markers and the current program are globals, so what one test leaves in them
// would reach the next without the reset in SetUp. Files go under dir, which Path joins to the
// name as it stands, so dir has to end in a separator.
class ProgramTableTest : public ::testing::Test {
protected:
    std::string dir = TestFolder("wegu_table_test");
    void SetUp() override
    {
        // Tests count on this state: a table of zeros, program 0 selected and no end marker (-1)
        // in programs 0 and 1.
        SetStartUpState();
    }
    std::string Path(const char *name) { return dir + name; }
    // Fills the table with values that differ in every byte position.
    void FillTable(int32_t seed)
    {
        // With seed 7, program 1's step 2 gets left 1009 and right -1009 * 65537 = -66126833. The
        // factor puts the number into both 16-bit halves before the sign turns. The largest seed
        // in use, 99, gives at most 9118 * 65537, which still fits 32 bits.
        for (int p = 0; p < 10; p++)
            for (int s = 0; s < 20; s++)
                programs[p][s] = {seed + p * 1000 + s, -(seed + p * 1000 + s) * 65537};
    }
};

TEST_F(ProgramTableTest, WritesTheImageByteForByte)
{
    programs[0][0] = {39, 39};
    programs[1][2] = {-4, 120};
    std::string path = Path("example.pps");
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    std::vector<unsigned char> bytes = ReadBytes(path);
    // 10 programs of 20 steps, each with two 4-byte values: 10 * 20 * 8 = 1600, with no header.
    ASSERT_EQ(bytes.size(), 1600u);
    std::vector<unsigned char> expected(1600, 0);
    const unsigned char step0[] = {0x27, 0, 0, 0, 0x27, 0, 0, 0};
    // Little-endian two's complement: -4 is FC FF FF FF and 120 is 78 00 00 00.
    const unsigned char step12[] = {0xFC, 0xFF, 0xFF, 0xFF, 0x78, 0, 0, 0};
    memcpy(&expected[0], step0, 8);
    // Program 1's step 2 is step 1 * 20 + 2 = 22 of the image, so it starts at byte 22 * 8 = 176.
    memcpy(&expected[176], step12, 8);
    EXPECT_EQ(bytes, expected);

    // The second write goes over the existing file, so nothing of the first image may survive in
    // it.
    memset(programs, 0, sizeof programs);
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path), std::vector<unsigned char>(1600, 0));
}

TEST_F(ProgramTableTest, RoundTripKeepsTableMarkersAndCurrentProgram)
{
    FillTable(7);
    // The two ends of the 32-bit range. The lowest is written as a difference because 2147483648
    // does not fit an int before the minus applies.
    programs[9][19] = {-2147483647 - 1, 2147483647};
    endMarkers[3] = 5;
    currentProgram = 4;
    ProgramTable saved;
    memcpy(saved, programs, sizeof saved);
    std::string path = Path("round.pps");
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    // Other values go in first, or a read that did nothing would pass.
    FillTable(99);
    ASSERT_TRUE(ReadProgramFile(path.c_str()));
    EXPECT_EQ(memcmp(saved, programs, sizeof saved), 0);
    // The image holds steps only, so a read leaves the markers and the selection as they were.
    EXPECT_EQ(endMarkers[3], 5);
    EXPECT_EQ(currentProgram, 4);
}

TEST_F(ProgramTableTest, FilesNotOfExactly1600BytesAreRefusedAndChangeNothing)
{
    // An empty file, short ones, both neighbours of 1600, and a longer one whose first 1600 bytes
    // could have been taken for a table.
    const size_t sizes[] = {0, 10, 1000, 1599, 1601, 2000};
    for (size_t size : sizes) {
        // The size goes into each message, not into a SCOPED_TRACE, which
        // would start a thread (see motion_test.cpp).
        FillTable(1);
        // No cell that FillTable(1) writes equals 0x11111111, so even a partly copied file would
        // show in the comparison.
        ProgramTable before;
        memcpy(before, programs, sizeof before);
        std::string path = Path("sized.pps");
        ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>(size, 0x11))) << size;
        EXPECT_FALSE(ReadProgramFile(path.c_str())) << size;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_BAD_FORMAT) << size;
        EXPECT_EQ(memcmp(before, programs, sizeof before), 0) << size;
        char reason[256];
        // The size is not passed in, so this has to follow the refused read that it describes.
        DescribeFileError(reason, sizeof reason, "sized.pps");
        EXPECT_EQ(std::string(reason), "A Wegu program file holds exactly 1600 bytes, and this one holds " +
                                           std::to_string(size) + ".");
    }
}

// Every system message as the user reads it: its insert %1 holds the file's
// name, and one with any other insert is left out rather than shown with it.
TEST_F(ProgramTableTest, SystemMessagesHaveTheirInsertFilledOrAreLeftOut)
{
    int filled = 0, left = 0;
    for (DWORD error = 1; error < 16000; error++) {
        // This code gets the program's own sentence about the size, not the system's message.
        if (error == ERROR_BAD_FORMAT)
            continue;
        // Numbers without a system message leave raw empty, and both checks at the end of the loop
        // then pass them by.
        char raw[512] = "", reason[512];
        // Ignoring inserts keeps %1 and the like in raw, which shows what DescribeFileError had to
        // deal with.
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0,
                       raw, sizeof raw, NULL);
        // Set only after FormatMessageA, which sets an error of its own when it finds no message.
        SetLastError(error);
        DescribeFileError(reason, sizeof reason, "index.html");
        std::string text = reason, message = raw;
        for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
            EXPECT_FALSE(isdigit((unsigned char)text[at + 1])) << error << ": " << text;
        // True for an insert other than %1: "%2" by its first digit, "%10" by the digit after the
        // 1. A percent sign without a digit is plain text.
        bool other = false;
        for (size_t at = message.find('%'); at != std::string::npos; at = message.find('%', at + 1))
            other |= isdigit((unsigned char)message[at + 1]) &&
                     (message[at + 1] != '1' || isdigit((unsigned char)message[at + 2]));
        // The search also finds "%10", but other is set then and keeps it out.
        if (message.find("%1") != std::string::npos && !other) {
            EXPECT_NE(text.find("index.html"), std::string::npos) << error << ": " << message;
            filled++;
        }
        if (other) {
            EXPECT_EQ(text, "") << error;
            left++;
        }
    }
    // Without this the test would pass on a system that offers no such messages at all.
    EXPECT_GT(filled, 0);
    SetLastError(ERROR_BAD_EXE_FORMAT);  // "Bad EXE format for %1.": no name known
    char reason[512];
    DescribeFileError(reason, sizeof reason, "");
    EXPECT_STREQ(reason, "");
    printf("%d messages with their name filled in, %d left out\n", filled, left);
}

// Changed means: not the table as the last successful read or write left it.
TEST_F(ProgramTableTest, ChangesCountFromTheLastFileReadOrWritten)
{
    std::string path = Path("changed.pps"), other = Path("other.pps");
    FillTable(4);
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    EXPECT_FALSE(ProgramsChanged());
    programs[9][19].right += 1;  // the image's last value
    EXPECT_TRUE(ProgramsChanged());
    programs[9][19].right -= 1;  // typed back
    EXPECT_FALSE(ProgramsChanged());
    // The marker and the selection are not part of the file's image, so they do not count as
    // changes.
    ToggleEndMarker(5);
    SelectProgram(3);
    EXPECT_FALSE(ProgramsChanged());

    // Failed writes and refused reads leave the table changed.
    programs[0][0].left = 77;
    // A failed write must not make the present table the new point of comparison.
    EXPECT_FALSE(WriteProgramFile(Path("no such folder\\x.pps").c_str()));
    ASSERT_TRUE(WriteBytes(other, std::vector<unsigned char>(16, 0)));
    EXPECT_FALSE(ReadProgramFile(other.c_str()));
    EXPECT_TRUE(ProgramsChanged());

    ASSERT_TRUE(ReadProgramFile(path.c_str()));
    // FillTable(4) gave program 0's step 0 the left value 4, so the 77 is gone.
    EXPECT_EQ(programs[0][0].left, 4);
    EXPECT_FALSE(ProgramsChanged());
    ASSERT_TRUE(WriteBytes(other, std::vector<unsigned char>(1600, 0x22)));
    ASSERT_TRUE(ReadProgramFile(other.c_str()));
    EXPECT_FALSE(ProgramsChanged());
    // The value 4 matches the first file, but the comparison is now with the second, which holds
    // 0x22222222 here.
    programs[0][0].left = 4;
    EXPECT_TRUE(ProgramsChanged());
}

TEST_F(ProgramTableTest, AFileOpenForWritingElsewhereIsStillRead)
{
    std::vector<unsigned char> bytes(1600);
    // As 7 is odd, the pattern runs through all 256 byte values before it repeats, so bytes
    // swapped or shifted by a few places would show.
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (unsigned char)(i * 7 + 3);
    std::string path = Path("shared.pps");
    ASSERT_TRUE(WriteBytes(path, bytes));
    // As an editor that keeps it open with read and write sharing.
    HANDLE other = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    // Windows refuses an open whose share mode does not allow the access another handle already
    // has, so the read has to share writing.
    EXPECT_TRUE(ReadProgramFile(path.c_str())) << GetLastError();
    CloseHandle(other);
    EXPECT_EQ(memcmp(bytes.data(), programs, 1600), 0);
}

TEST_F(ProgramTableTest, FilesThatCannotBeOpenedChangeNothing)
{
    FillTable(5);
    ProgramTable before;
    memcpy(before, programs, sizeof before);
    // The error is checked before the next call, which may replace it.
    EXPECT_FALSE(ReadProgramFile(Path("missing.pps").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ReadProgramFile(dir.c_str()));  // a folder
    EXPECT_EQ(memcmp(before, programs, sizeof before), 0);

    EXPECT_FALSE(WriteProgramFile(Path("no such folder\\x.pps").c_str()));
    EXPECT_NE(GetLastError(), 0u);
}

// The file's index on its volume, which names the file itself, not its path
// (0 when it cannot be opened).
ULONGLONG FileIndex(const std::string &path)
{
    // Access 0 asks for the file's attributes only, not its content.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, 0, NULL);
    BY_HANDLE_FILE_INFORMATION info = {};
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
    }
    // The index comes in two 32-bit halves, and a failed open leaves both at 0.
    return (ULONGLONG)info.nFileIndexHigh << 32 | info.nFileIndexLow;
}

TEST_F(ProgramTableTest, SavingReplacesTheTargetByANewFileAndLeavesNoTemporaryFile)
{
    std::string path = Path("only.pps");
    // Longer than an image, so writing over it in place without cutting it would leave 3000 bytes.
    ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>(3000, 0xAB)));
    // Taken before the save, since the path alone cannot tell the old file from its replacement.
    ULONGLONG old = FileIndex(path);
    ASSERT_NE(old, 0u);
    FillTable(3);
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path).size(), 1600u);
    // Written into a file of its own and moved over the target: a save cut
    // short never leaves a half-written target.
    EXPECT_NE(FileIndex(path), old);
    EXPECT_FALSE(HasTemporaryFile(dir));
}

TEST_F(ProgramTableTest, AReadOnlyTargetIsReportedAndKept)
{
    std::string path = Path("readonly.pps");
    // A run that stopped halfway may have left the file read-only, and WriteBytes would then fail.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::vector<unsigned char> old(1600, 0x5A);
    ASSERT_TRUE(WriteBytes(path, old));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    FillTable(2);
    EXPECT_FALSE(WriteProgramFile(path.c_str()));
    // Read before the attribute is cleared, as that call may change the last error.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), old);
}

TEST_F(ProgramTableTest, EndMarkersToggleAndStayWithTheirPrograms)
{
    // Each entry builds on the one before: row 4 again clears its marker, row 7 takes it over from
    // row 4 directly, and -1 clears it and stays cleared when repeated. Rows 19 and 0 are the
    // ends, and 0 is a real row, not "none".
    const struct {
        int row, marker;
    } steps[] = {{4, 4}, {4, -1}, {4, 4}, {7, 7}, {-1, -1}, {-1, -1}, {19, 19}, {0, 0}};
    for (const auto &s : steps) {
        ToggleEndMarker(s.row);
        EXPECT_EQ(endMarkers[0], s.marker) << "row " << s.row;
    }
    // Clears the marker that the loop left on row 0.
    ToggleEndMarker(-1);
    ToggleEndMarker(3);
    EXPECT_TRUE(SelectProgram(1));
    // Program 0's marker on row 3 must not show up in program 1.
    EXPECT_EQ(endMarkers[1], -1);
    EXPECT_TRUE(SelectProgram(0));
    EXPECT_EQ(endMarkers[0], 3);
}

TEST_F(ProgramTableTest, SelectProgramKeepsToTheTenPrograms)
{
    // Starts from 9 rather than 0, so a refused call that fell back to program 0 would be noticed.
    EXPECT_TRUE(SelectProgram(9));
    EXPECT_EQ(currentProgram, 9);
    EXPECT_FALSE(SelectProgram(10));
    EXPECT_FALSE(SelectProgram(-1));
    EXPECT_EQ(currentProgram, 9);
}

}  // namespace
