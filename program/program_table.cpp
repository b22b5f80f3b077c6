// The PPS file image and the file calls of the program table.
#include "program/program_table.h"
#include <windows.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <ctype.h>
#include <string>

static_assert(sizeof(ProgramStep) == 8, "a step is two 32-bit values");
static_assert(offsetof(ProgramStep, right) == 4, "right follows left");
static_assert(sizeof(ProgramTable) == 1600, "the table is the PPS image");

char currentFileName[pathSize];

static long long wrongFileSize;  // size of the last file refused for it

bool ReadProgramFile(const char *path)
{
    // Shared for reading and writing, as the C runtime's fopen opens a file.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        DWORD error = GetLastError();
        CloseHandle(file);
        SetLastError(error);
        return false;
    }
    if (!IsProgramFileSize(size.QuadPart)) {
        CloseHandle(file);
        wrongFileSize = size.QuadPart;
        SetLastError(ERROR_BAD_FORMAT);
        return false;
    }
    // Read into a copy first so that a read error leaves the table whole.
    unsigned char image[sizeof(ProgramTable)];
    DWORD total = 0, got = 1;
    BOOL ok = TRUE;
    while (ok && got > 0 && total < sizeof image) {
        ok = ReadFile(file, image + total, sizeof image - total, &got, NULL);
        if (ok)
            total += got;
    }
    DWORD error = ok ? ERROR_HANDLE_EOF : GetLastError();
    CloseHandle(file);
    if (total != sizeof image) {  // failed, or shrunk since its size was taken
        SetLastError(error);
        return false;
    }
    TakeProgramImage(image);
    return true;
}

void DescribeFileError(char *text, int size, const char *name)
{
    DWORD error = GetLastError();
    if (error == ERROR_BAD_FORMAT) {
        WrongSizeText(text, size, wrongFileSize);
        return;
    }
    text[0] = 0;
    char message[512];
    if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0,
                        message, sizeof message, NULL))
        return;
    for (size_t n = strlen(message); n > 0 && (message[n - 1] == '\n' || message[n - 1] == '\r'); n--)
        message[n - 1] = 0;
    // A message's inserts are %1 to %99; only the file's name is known.
    std::string filled;
    for (const char *c = message; *c; c++) {
        if (*c != '%') {
            filled += *c;
        } else if (c[1] == '1' && !isdigit((unsigned char)c[2]) && *name) {
            filled += name;
            c++;
        } else if (isdigit((unsigned char)c[1])) {
            return;
        } else {
            filled += *c;
        }
    }
    snprintf(text, size, "%s", filled.c_str());
}

// Keeps the first failure's error code while the clean-up calls run.
static bool Fail(DWORD error)
{
    SetLastError(error);
    return false;
}

bool WriteWholeFile(const char *path, const void *data, DWORD size)
{
    char folder[pathSize];
    if (strlen(path) >= sizeof folder)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    // Windows refuses to replace a read-only file, but Wine's MoveFileEx
    // does not: check first, so that such a file is kept everywhere.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return Fail(ERROR_ACCESS_DENIED);
    strcpy(folder, path);
    folder[NameStart(folder)] = 0;

    // A new file wguXXXX.tmp beside the target, named as GetTempFileName
    // names it; that call itself cuts a name longer than MAX_PATH bytes,
    // which a UTF-8 path can be.
    char temp[pathSize + 16];
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (unsigned n = 0, unique = GetTickCount(); n < 0x10000 && error == ERROR_FILE_EXISTS; n++) {
        snprintf(temp, sizeof temp, "%swgu%04X.tmp", folder, (unique + n) & 0xFFFF);
        file = CreateFileA(temp, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
        error = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    }
    if (file == INVALID_HANDLE_VALUE)
        return Fail(error);
    DWORD written = 0;
    BOOL ok = WriteFile(file, data, size, &written, NULL);
    if (ok && written != size) {
        ok = FALSE;
        SetLastError(ERROR_HANDLE_DISK_FULL);
    }
    if (ok)
        ok = FlushFileBuffers(file);
    error = GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = FALSE;
        error = GetLastError();
    }
    if (ok && !MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = FALSE;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileA(temp);
        return Fail(error);
    }
    return true;
}

bool WriteProgramFile(const char *path)
{
    if (!WriteWholeFile(path, programs, sizeof(ProgramTable)))
        return false;
    KeepFileImage();
    return true;
}
