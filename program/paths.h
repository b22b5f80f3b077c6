// Paths as the system gives them.
#pragma once
#include <stddef.h>
#include <string>

// Bytes of the longest path the system opens (MAX_PATH UTF-16 units) in the
// program's UTF-8 code page, where a unit takes up to three, with its NUL.
const int pathSize = 3 * 260;

// Where a path's file name begins: after its last backslash, slash or the
// colon of a drive; 0 for a bare name.
size_t NameStart(const char *path);
inline size_t NameStart(const std::string &path)
{
    return NameStart(path.c_str());
}
