// Another program that holds a file open without sharing (hold_file.exe,
// beside the test programs) until it is released.
#pragma once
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
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE inRead, outRead, outWrite;
    CreatePipe(&inRead, &held.release, &inherit, 0);
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    SetHandleInformation(held.release, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = inRead;
    si.hStdOutput = outWrite;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi;
    BOOL started = CreateProcessA(NULL, &command[0], NULL, NULL, TRUE, DETACHED_PROCESS, NULL, NULL,
                                  &si, &pi);
    CloseHandle(inRead);
    CloseHandle(outWrite);
    char answer[8] = "";
    DWORD got = 0;
    if (started) {
        held.process = pi.hProcess;
        CloseHandle(pi.hThread);
        ReadFile(outRead, answer, 4, &got, NULL);  // "held", or nothing when it gave up
    }
    CloseHandle(outRead);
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
