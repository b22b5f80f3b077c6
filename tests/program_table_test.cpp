// The program table's file image, its reads and writes, and its selectors.
#include "program/program_table.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

class ProgramTableTest : public ::testing::Test {
protected:
    std::string dir = TestFolder("wegu_table_test");
    void SetUp() override
    {
        memset(programs, 0, sizeof programs);
        for (int32_t &m : endMarkers)
            m = -1;
        currentProgram = 0;
    }
    std::string Path(const char *name) { return dir + name; }
    // Fills the table with values that differ in every byte position.
    void FillTable(int32_t seed)
    {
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
    ASSERT_EQ(bytes.size(), 1600u);
    std::vector<unsigned char> expected(1600, 0);
    const unsigned char step0[] = {0x27, 0, 0, 0, 0x27, 0, 0, 0};
    const unsigned char step12[] = {0xFC, 0xFF, 0xFF, 0xFF, 0x78, 0, 0, 0};
    memcpy(&expected[0], step0, 8);
    memcpy(&expected[176], step12, 8);
    EXPECT_EQ(bytes, expected);

    memset(programs, 0, sizeof programs);
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path), std::vector<unsigned char>(1600, 0));
}

TEST_F(ProgramTableTest, RoundTripKeepsTableMarkersAndCurrentProgram)
{
    FillTable(7);
    programs[9][19] = {-2147483647 - 1, 2147483647};
    endMarkers[3] = 5;
    currentProgram = 4;
    ProgramTable saved;
    memcpy(saved, programs, sizeof saved);
    std::string path = Path("round.pps");
    ASSERT_TRUE(WriteProgramFile(path.c_str()));
    FillTable(99);
    ASSERT_TRUE(ReadProgramFile(path.c_str()));
    EXPECT_EQ(memcmp(saved, programs, sizeof saved), 0);
    EXPECT_EQ(endMarkers[3], 5);
    EXPECT_EQ(currentProgram, 4);
}

TEST_F(ProgramTableTest, ShortEmptyAndLongFilesReplaceOnlyWhatTheyHold)
{
    const size_t sizes[] = {0, 10, 1000, 1600, 2000};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        FillTable(1);
        ProgramTable before;
        memcpy(before, programs, sizeof before);
        std::vector<unsigned char> bytes(size);
        for (size_t i = 0; i < size; i++)
            bytes[i] = (unsigned char)(i * 7 + 3);
        std::string path = Path("sized.pps");
        ASSERT_TRUE(WriteBytes(path, bytes));
        ASSERT_TRUE(ReadProgramFile(path.c_str()));
        const unsigned char *image = (const unsigned char *)programs;
        const unsigned char *old = (const unsigned char *)before;
        for (size_t i = 0; i < 1600; i++)
            ASSERT_EQ(image[i], i < size ? bytes[i] : old[i]) << "byte " << i;
    }
}

TEST_F(ProgramTableTest, ShortFilesSplitValuesWhereTheyEnd)
{
    FillTable(1);
    int32_t oldLeft1 = programs[0][1].left;
    std::vector<unsigned char> ten(10, 0x11);
    ASSERT_TRUE(WriteBytes(Path("ten.pps"), ten));
    ASSERT_TRUE(ReadProgramFile(Path("ten.pps").c_str()));
    EXPECT_EQ(programs[0][0].left, 0x11111111);
    EXPECT_EQ(programs[0][0].right, 0x11111111);
    EXPECT_EQ(programs[0][1].left, (int32_t)((oldLeft1 & 0xFFFF0000) | 0x1111));

    FillTable(1);
    ProgramTable before;
    memcpy(before, programs, sizeof before);
    ASSERT_TRUE(WriteBytes(Path("thousand.pps"), std::vector<unsigned char>(1000, 0)));
    ASSERT_TRUE(ReadProgramFile(Path("thousand.pps").c_str()));
    for (int p = 0; p < 10; p++)
        for (int s = 0; s < 20; s++) {
            bool replaced = p < 6 || (p == 6 && s < 5);
            EXPECT_EQ(programs[p][s].left, replaced ? 0 : before[p][s].left) << p << "," << s;
        }
}

TEST_F(ProgramTableTest, FilesThatCannotBeOpenedChangeNothing)
{
    FillTable(5);
    ProgramTable before;
    memcpy(before, programs, sizeof before);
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
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, 0, NULL);
    BY_HANDLE_FILE_INFORMATION info = {};
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
    }
    return (ULONGLONG)info.nFileIndexHigh << 32 | info.nFileIndexLow;
}

TEST_F(ProgramTableTest, SavingReplacesTheTargetByANewFileAndLeavesNoTemporaryFile)
{
    std::string path = Path("only.pps");
    ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>(3000, 0xAB)));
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
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::vector<unsigned char> old(1600, 0x5A);
    ASSERT_TRUE(WriteBytes(path, old));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    FillTable(2);
    EXPECT_FALSE(WriteProgramFile(path.c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), old);
}

TEST_F(ProgramTableTest, EndMarkersToggleAndStayWithTheirPrograms)
{
    const struct {
        int row, marker;
    } steps[] = {{4, 4}, {4, -1}, {4, 4}, {7, 7}, {-1, -1}, {-1, -1}, {19, 19}, {0, 0}};
    for (const auto &s : steps) {
        ToggleEndMarker(s.row);
        EXPECT_EQ(endMarkers[0], s.marker) << "row " << s.row;
    }
    ToggleEndMarker(-1);
    ToggleEndMarker(3);
    EXPECT_TRUE(SelectProgram(1));
    EXPECT_EQ(endMarkers[1], -1);
    EXPECT_TRUE(SelectProgram(0));
    EXPECT_EQ(endMarkers[0], 3);
}

TEST_F(ProgramTableTest, SelectProgramKeepsToTheTenPrograms)
{
    EXPECT_TRUE(SelectProgram(9));
    EXPECT_EQ(currentProgram, 9);
    EXPECT_FALSE(SelectProgram(10));
    EXPECT_FALSE(SelectProgram(-1));
    EXPECT_EQ(currentProgram, 9);
}

}  // namespace
