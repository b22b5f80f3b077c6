// Another program that holds a file open without sharing (hold_file.exe,
// beside the test programs) until it is released.
#pragma once
#include "piped_process.h"
#include <string>
#include <windows.h>

struct HeldFile {
    HANDLE process = NULL;
    HANDLE release = NULL;  // closing it lets the holder go
};

// Starts the holder; false if it could not open the file.
inline bool HoldFile(const std::string &path, HeldFile &held)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string command = exe;
    command = "\"" + command.substr(0, command.rfind('\\') + 1) + "hold_file.exe\" \"" + path + "\"";
    Pipe in = MakePipe(true), out = MakePipe(false);
    held.release = in.ours;
    PROCESS_INFORMATION pi;
    bool started = StartPiped(command, in.child, out.child, GetStdHandle(STD_ERROR_HANDLE),
                              DETACHED_PROCESS, NULL, pi);
    CloseHandle(in.child);
    CloseHandle(out.child);
    char answer[8] = "";
    DWORD got = 0;
    if (started) {
        held.process = pi.hProcess;
        CloseHandle(pi.hThread);
        ReadFile(out.ours, answer, 4, &got, NULL);  // "held", or nothing when it gave up
    }
    CloseHandle(out.ours);
    return std::string(answer, got) == "held";
}

inline void ReleaseFile(HeldFile &held)
{
    CloseHandle(held.release);
    if (held.process) {
        WaitForSingleObject(held.process, 60000);
        CloseHandle(held.process);
    }
    held = HeldFile();
}
