// A folder of the tests' own under the temporary folder, and its files.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include <windows.h>

// Its path, ending in a backslash; made if it is not there, and emptied of
// the files an earlier run left. Each test case has a folder of its own
// inside it, so that cases run side by side never see each other's files.
inline std::string TestFolder(const char *name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dir = std::string(temp) + name + "\\";
    CreateDirectoryA(dir.c_str(), NULL);
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    if (test) {
        std::string folder = std::string(test->test_suite_name()) + "." + test->name();
        for (char &c : folder)
            if (c == '/')
                c = '.';
        dir += folder + "\\";
        CreateDirectoryA(dir.c_str(), NULL);
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            SetFileAttributesA((dir + found.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA((dir + found.cFileName).c_str());
        }
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    return dir;
}

// Writes the bytes as the whole file; false if it cannot be created.
inline bool WriteBytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return true;
}

// The file's bytes; none when it cannot be read.
inline std::vector<unsigned char> ReadBytes(const std::string &path)
{
    std::vector<unsigned char> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    for (int c; f && (c = fgetc(f)) != EOF;)
        bytes.push_back((unsigned char)c);
    if (f)
        fclose(f);
    return bytes;
}

// Whether a temporary file (*.tmp) lies in the folder.
inline bool HasTemporaryFile(const std::string &dir)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}
