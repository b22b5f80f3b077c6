// Starting a program whose standard handles are pipes of this process.
#pragma once
#include <string>
#include <windows.h>

// A pipe: the end the child process inherits, and this process's own.
struct Pipe {
    HANDLE ours = NULL, child = NULL;
};

// A pipe that the child reads from (childReads) or writes into.
inline Pipe MakePipe(bool childReads)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE read, write;
    CreatePipe(&read, &write, &inherit, 0);
    Pipe p;
    p.ours = childReads ? write : read;
    p.child = childReads ? read : write;
    SetHandleInformation(p.ours, HANDLE_FLAG_INHERIT, 0);
    return p;
}

// Starts the command line with these standard handles, inherited; in the
// current folder given, else this process's.
inline bool StartPiped(std::string command, HANDLE in, HANDLE out, HANDLE err, DWORD flags,
                       const char *folder, PROCESS_INFORMATION &pi)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    return CreateProcessA(NULL, &command[0], NULL, NULL, TRUE, flags, NULL, folder, &si, &pi);
}
