// Bad input and faults: generated PPS files of every size, saves that cannot
// succeed, and a long run of paints.
#include "case_trace.h"
#include "display/handles.h"
#include "display/layout.h"
#include "display/view_painter.h"
#include "gdi_count.h"
#include "program/program_table.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include "hold_file.h"
#include "memory_dc.h"
#include "test_folder.h"
#include "test_windows.h"
#include <gtest/gtest.h>
#include <psapi.h>
#include <random>
#include <string.h>
#include <string>
#include <vector>

namespace {

// The windows and the device context are made once and shared by the tests. The table, markers and
// zoom are not reset in between, so each test sets the ones it depends on.
class Robustness : public ::testing::Test {
protected:
    static MemoryDc client;
    static HDC dc;
    static void SetUpTestSuite()
    {
        InitLayout();
        CreateTestWindows();
        ASSERT_TRUE(hMainWnd);
        client = CreateMemoryDc(viewRect.right, viewRect.bottom);
        dc = client.dc;
    }
    static void TearDownTestSuite()
    {
        DeleteMemoryDc(client);
        DestroyTestWindows();
    }
    std::string dir = TestFolder("wegu_robustness");
    // A failed ASSERT leaves a test before its StopSimulation, and the next must not start with a
    // run under way.
    void SetUp() override { running = 0; }
};
MemoryDc Robustness::client;
HDC Robustness::dc;

TEST_F(Robustness, GeneratedFilesOfEverySizeAreReadRunAndPainted)
{
    // Values that strain 32-bit arithmetic: both ends of the range, 2^30, whose double overflows,
    // and 65536, whose square does.
    const int32_t edges[] = {0, 1, -1, 3, 4, -4, 39, 2147483647, -2147483647 - 1,
                             2090000000, -2090000000, 1073741824, 65536, -65536};
    // A fixed seed gives the same files on every run, so a failing size can be repeated.
    std::mt19937 random(4000);
    // Follows what the table should hold through the whole loop.
    std::vector<unsigned char> expected((const unsigned char *)programs,
                                        (const unsigned char *)programs + 1600);
    std::string path = dir + "generated.pps";
    int files = 0, ticks = 0;
    for (int size = 0; size <= 4000; size++) {
        CASE_TRACE(testing::Message() << "size " << size);
        std::vector<unsigned char> bytes(size);
        // 1600 % 3 is 1, so the one size accepted as it stands holds edge values. Small steps run
        // from -500 to 500.
        int kind = size % 3;  // random bytes, edge values, small steps
        for (int i = 0; i + 4 <= size; i += 4) {
            int32_t v = kind == 0 ? (int32_t)random()
                        : kind == 1 ? edges[random() % (sizeof edges / sizeof edges[0])]
                                    : (int32_t)(random() % 1001) - 500;
            memcpy(&bytes[i], &v, 4);
        }
        // The last size % 4 bytes: for size 10 the loop above fills 0 to 7, and this one 8 and 9.
        for (int i = size & ~3; i < size; i++)
            bytes[i] = (unsigned char)random();
        ASSERT_TRUE(WriteBytes(path, bytes));
        ASSERT_EQ(ReadProgramFile(path.c_str()), size == 1600);
        if (size != 1600) {
            ASSERT_EQ(memcmp(expected.data(), programs, 1600), 0) << "a refused file changed the table";
        }
        // Its content is run all the same: its first bytes over the table, as a whole file.
        if (size > 0)
            memcpy(expected.data(), bytes.data(), std::min(size, 1600));
        // A short file changes only the start: size 10 replaces step 0 and two bytes of step 1,
        // and the rest stays from earlier sizes.
        ASSERT_TRUE(WriteBytes(path, expected));
        ASSERT_TRUE(ReadProgramFile(path.c_str()));
        ASSERT_EQ(memcmp(expected.data(), programs, 1600), 0);

        currentProgram = size % 10;
        // From -1, no marker, to 19, the last step.
        endMarkers[currentProgram] = (int)(random() % 21) - 1;
        ResetSimulation();
        StartSimulation();
        // A run may end by itself before its 60 ticks. The position is checked after each tick, so
        // a single step out of range is caught.
        for (int tick = 0; tick < 60 && running; tick++, ticks++) {
            SimulationTick();
            ASSERT_TRUE(posX >= -60 && posX <= 60 && posY >= -60 && posY <= 60)
                << posX << "," << posY;
        }
        StopSimulation();
        zoomMode = 0;
        PaintSimulationView(dc);
        zoomMode = 1;
        // Centres reach the edges too, 0 to 319 across and 0 to 320 down.
        zoomCenterX = (int)(random() % 320);
        zoomCenterY = (int)(random() % 321);
        PaintSimulationView(dc);
        files++;
    }
    zoomMode = 0;
    printf("%d files read, %d ticks run, %d paints\n", files, ticks, 2 * files);
}

TEST_F(Robustness, FailedSavesAreReportedAndKeepThePreviousFile)
{
    std::vector<unsigned char> old(1600);
    for (int i = 0; i < 1600; i++)
        old[i] = (unsigned char)(i * 13);
    // Unlike the old pattern, so a target that was overwritten would differ.
    memset(programs, 0x42, sizeof programs);

    // Read-only.
    std::string readOnly = dir + "readonly.pps";
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteBytes(readOnly, old));
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(WriteProgramFile(readOnly.c_str()));
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(readOnly), old);

    // Held open without sharing by another program.
    std::string held = dir + "held.pps";
    ASSERT_TRUE(WriteBytes(held, old));
    HeldFile holder;
    ASSERT_TRUE(HoldFile(held, holder));
    EXPECT_FALSE(WriteProgramFile(held.c_str()));
    // Checked before ReleaseFile, which may change the last error.
    EXPECT_NE(GetLastError(), 0u);
    // The holder shares nothing, so the file can be read back only after it lets go.
    ReleaseFile(holder);
    EXPECT_EQ(ReadBytes(held), old);

    // A folder that is gone by the time of the save.
    std::string folder = dir + "gone\\";
    CreateDirectoryA(folder.c_str(), NULL);
    RemoveDirectoryA(folder.c_str());
    EXPECT_FALSE(WriteProgramFile((folder + "x.pps").c_str()));
    // The failed save must not have created the folder either.
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);

    // None of them left a temporary file behind.
    EXPECT_FALSE(HasTemporaryFile(dir));
}

TEST_F(Robustness, AHundredThousandPaintsKeepMemoryAndGdiObjectsFlat)
{
    memset(programs, 0, sizeof programs);
    for (int s = 0; s < 20; s++)
        programs[0][s] = {200, 150};  // round and round
    currentProgram = 0;
    endMarkers[0] = -1;
    auto memory = [] {
        PROCESS_MEMORY_COUNTERS m = {};
        GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
        // Memory committed by the process, which does not fall when pages are swapped out as the
        // working set does.
        return (double)m.PagefileUsage;
    };
    ResetSimulation();
    StartSimulation();
    auto step = [] {
        // A run that ends is started again, so every step ticks and paints.
        if (!running)
            StartSimulation();
        SimulationTick();
        // Changes the view every 500 trace entries: 0 to 499 normal, 500 to 999 zoomed, and so on.
        zoomMode = (uint8_t)(traceNext / 500 % 2);
        PaintSimulationView(dc);
    };
    // Whatever is allocated once, on first use, also falls before the measured part.
    for (int i = 0; i < 6000; i++)  // wrap the ring once before measuring
        step();
    int objects = CountGdiObjects();
    double before = memory();
    for (int i = 0; i < 100000; i++)
        step();
    double after = memory();
    StopSimulation();
    zoomMode = 0;
    printf("after 100000 paints: GDI objects %d -> %d, memory %.0f KB -> %.0f KB\n", objects,
           CountGdiObjects(), before / 1024, after / 1024);
    // A failed query leaves the counters at 0, and the growth check would then pass without having
    // measured anything.
    EXPECT_GT(before, 0);
    // Exact equality, so even one object lost during the whole run fails.
    EXPECT_EQ(CountGdiObjects(), objects);
    // 256 KB over 100000 paints is about 2.6 bytes each, so a small block leaked by every paint
    // would go over it.
    EXPECT_LT(after - before, 256 * 1024.0);
}

}  // namespace
