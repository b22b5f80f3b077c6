// Starts wegu-trail (or a command window that starts it) as the tests need:
// without a console, its output read through pipes; or in a console window
// of its own, read from the screen and answered with Enter as a user would.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include "piped_process.h"
#include <string.h>
#include <string>
#include <vector>
#include <windows.h>

struct Result {
    int code = -1;
    std::string out, err;
};

// Reads what the process writes to the two pipes until it has ended. The
// end is taken from the process, not from the pipes: a helper process that
// the system starts for a console program can hold their other ends open.
inline void ReadUntilExit(HANDLE process, HANDLE out, HANDLE err, Result &r)
{
    for (;;) {
        bool ended = WaitForSingleObject(process, 10) == WAIT_OBJECT_0;
        for (HANDLE pipe : {out, err}) {
            DWORD available = 0, got;
            char buffer[4096];
            while (PeekNamedPipe(pipe, NULL, 0, NULL, &available, NULL) && available &&
                   ReadFile(pipe, buffer, sizeof buffer, &got, NULL) && got)
                (pipe == out ? r.out : r.err).append(buffer, got);
        }
        if (ended)
            return;
    }
}

// Runs the command line to its end with its output read through pipes:
// without a console (as a Unix shell starts a program under Wine), or with
// CREATE_NEW_CONSOLE in a console window (as a command window has one); in
// the current folder given, else the test's.
inline Result RunCommand(std::string command, DWORD flags = DETACHED_PROCESS, const char *folder = NULL)
{
    Result r;
    Pipe out = MakePipe(false), err = MakePipe(false);
    PROCESS_INFORMATION pi;
    bool started = StartPiped(command, NULL, out.child, err.child, flags, folder, pi);
    CloseHandle(out.child);
    CloseHandle(err.child);
    if (started) {
        ReadUntilExit(pi.hProcess, out.ours, err.ours, r);
        DWORD code;
        GetExitCodeProcess(pi.hProcess, &code);
        r.code = (int)code;
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(out.ours);
    CloseHandle(err.ours);
    return r;
}

// A process in a console window of its own, as Explorer starts a console
// program; ended when this goes, with the processes it started, if it has
// not ended by itself.
struct ConsoleProcess {
    PROCESS_INFORMATION pi = {};
    HANDLE job = NULL;
    ConsoleProcess() = default;
    ConsoleProcess(const ConsoleProcess &) = delete;
    ConsoleProcess &operator=(const ConsoleProcess &) = delete;
    ~ConsoleProcess()
    {
        if (!pi.hProcess)
            return;
        TerminateJobObject(job, 1);
        CloseHandle(job);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    bool Start(std::string command, const char *folder = NULL)
    {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        job = CreateJobObjectA(NULL, NULL);
        if (!CreateProcessA(NULL, &command[0], NULL, NULL, FALSE,
                            CREATE_NEW_CONSOLE | CREATE_SUSPENDED, NULL, folder, &si, &pi))
            return false;
        AssignProcessToJobObject(job, pi.hProcess);
        ResumeThread(pi.hThread);
        return true;
    }
    bool Ended(DWORD ms) { return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
    int Code()
    {
        DWORD code = (DWORD)-1;
        GetExitCodeProcess(pi.hProcess, &code);
        return (int)code;
    }
    // Runs f while attached to the process's console; the test's own
    // output handles stay as they are. While attached the test counts among
    // the console's processes: attach only once the program has looked.
    template <class F> bool Attached(F f)
    {
        HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE),
               err = GetStdHandle(STD_ERROR_HANDLE);
        FreeConsole();
        bool attached = AttachConsole(pi.dwProcessId);
        if (attached) {
            f();
            FreeConsole();
        }
        SetStdHandle(STD_INPUT_HANDLE, in);
        SetStdHandle(STD_OUTPUT_HANDLE, out);
        SetStdHandle(STD_ERROR_HANDLE, err);
        return attached;
    }
    // The text on the console's screen, its lines joined as they wrap.
    std::string Screen()
    {
        std::string text;
        Attached([&] {
            HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0,
                                     NULL);
            CONSOLE_SCREEN_BUFFER_INFO info;
            if (GetConsoleScreenBufferInfo(out, &info)) {
                std::string row(info.dwSize.X, ' ');
                for (SHORT y = 0; y <= info.dwCursorPosition.Y; y++) {
                    DWORD got = 0;
                    ReadConsoleOutputCharacterA(out, &row[0], info.dwSize.X, {0, y}, &got);
                    text.append(row, 0, got);
                }
            }
            CloseHandle(out);
        });
        return text;
    }
    // Waits until the screen shows the text; false if it did not come.
    bool Shows(const std::string &what, int ms)
    {
        for (DWORD until = GetTickCount() + ms; GetTickCount() < until; Sleep(50))
            if (Screen().find(what) != std::string::npos)
                return true;
        return false;
    }
    // Types Enter into the console.
    bool Enter()
    {
        BOOL written = FALSE;
        return Attached([&] {
                   HANDLE in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                           OPEN_EXISTING, 0, NULL);
                   INPUT_RECORD key[2] = {};
                   for (int i = 0; i < 2; i++) {
                       key[i].EventType = KEY_EVENT;
                       key[i].Event.KeyEvent.bKeyDown = i == 0;
                       key[i].Event.KeyEvent.wRepeatCount = 1;
                       key[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
                       key[i].Event.KeyEvent.uChar.AsciiChar = '\r';
                   }
                   DWORD count;
                   written = WriteConsoleInputA(in, key, 2, &count);
                   CloseHandle(in);
               }) &&
               written;
    }
};

// A class of 30 as the tests and the benchmark give it to wegu-trail, made
// from the 1600 bytes of the samples in the folder given (which exists):
// teacher.pps drives the figure of eight; of the students' files ten are
// copies of it, ten have one step of the left wheel changed, ten drive
// other sample programs. Gives the students' files as quoted arguments.
inline std::string WriteClass(const std::string &folder, const std::vector<unsigned char> &samples)
{
    auto write = [&](const std::string &name, int program, int changed) {
        int32_t image[400] = {};
        memcpy(image, &samples[program * 160], 160);
        if (changed)
            image[2 * (changed % 5)] += 5 * (changed - 9);
        FILE *f = fopen((folder + name).c_str(), "wb");
        if (f) {
            fwrite(image, 1, sizeof image, f);
            fclose(f);
        }
    };
    write("teacher.pps", 4, 0);
    std::string files;
    for (int i = 0; i < 30; i++) {
        char name[32];
        snprintf(name, sizeof name, "student%02d.pps", i);
        write(name, i < 20 ? 4 : i % 10, i >= 10 && i < 20 ? i : 0);
        files += " \"" + folder + name + "\"";
    }
    return files;
}
