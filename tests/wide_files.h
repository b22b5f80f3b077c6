// Files and folders of the tests' own by their wide names, given in UTF-8,
// whatever the code page of the ANSI calls.
#pragma once
#include "wegu_process.h"
#include <set>
#include <string>
#include <vector>
#include <windows.h>

// The names in a folder, as the system holds them.
inline std::set<std::string> Listing(const std::string &folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
        if (wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L".."))
            names.insert(Utf8(found.cFileName));
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    return names;
}

// A file's bytes, opened by its wide name; none when it cannot be read.
inline std::vector<unsigned char> Bytes(const std::string &path)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::vector<unsigned char> bytes(GetFileSize(file, NULL));
    DWORD got = 0;
    if (!bytes.empty())
        ReadFile(file, bytes.data(), (DWORD)bytes.size(), &got, NULL);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

inline bool Put(const std::string &path, const std::vector<unsigned char> &bytes)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, NULL);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// Removes the folders an earlier run left in the folder, with their files.
inline void RemoveFolders(const std::string &folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
        std::string path = folder + Utf8(found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW(Wide(path).c_str());
        else if (wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L"..")) {
            RemoveFolders(path + "\\");
            RemoveDirectoryW(Wide(path).c_str());
        }
    }
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

inline bool MakeFolder(const std::string &path)
{
    return CreateDirectoryW(Wide(path).c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}
