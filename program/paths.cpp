// Paths.
#include "program/paths.h"

// Keeps the index after the latest separator seen: C:\a\b.pps gives 5.
size_t NameStart(const char *path)
{
    size_t start = 0;
    for (size_t i = 0; path[i]; i++)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            start = i + 1;
    return start;
}
