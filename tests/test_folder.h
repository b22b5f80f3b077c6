// A folder of the tests' own under the temporary folder.
#pragma once
#include <string>
#include <windows.h>

// Its path, ending in a backslash; made if it is not there.
inline std::string TestFolder(const char *name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dir = std::string(temp) + name + "\\";
    CreateDirectoryA(dir.c_str(), NULL);
    return dir;
}
