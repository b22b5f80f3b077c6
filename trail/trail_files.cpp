// Wildcards and folders among the file arguments: the Windows command window
// passes them on as they are, so the program looks them up itself.
#include "trail/trail_files.h"
#include "program/program_table.h"
#include "trail/name_order.h"
#include <algorithm>
#include <windows.h>

// Expands an argument into a sorted list of files: a plain name stays as given, even when nothing
// has that name, while a folder or pattern is searched. Files in except are left out of a search
// by comparing full paths without regard to case. A path that cannot be made full, or does not fit
// the buffer, is compared as it stands.
std::string FullPath(const std::string &path)
{
    char full[pathSize];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, NULL);
    return length && length < sizeof full ? full : path;
}

// An empty name equals nothing, so an empty entry in except leaves out no file.
bool SameFile(const std::string &a, const std::string &b)
{
    return !a.empty() && !b.empty() && lstrcmpiA(FullPath(a).c_str(), FullPath(b).c_str()) == 0;
}

static bool EndsWithPps(const std::string &name)
{
    return name.size() > 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".pps") == 0;
}

FileArgument ExpandArgument(const std::string &given, const std::vector<std::string> &except)
{
    FileArgument a = {given, {}};
    bool pattern = given.find_first_of("*?") != std::string::npos;
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // first.
    DWORD attributes = GetFileAttributesA(given.c_str());
    bool folder = !pattern && attributes != INVALID_FILE_ATTRIBUTES &&
                  (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!pattern && !folder) {
        a.files.push_back(given);
        return a;
    }
    std::string prefix = given;
    if (folder) {
        if (!prefix.empty() && prefix.find_last_of("\\/:") != prefix.size() - 1)
            prefix += "\\";
    } else {
        // The search returns bare names, so the pattern's folder part is kept to put before them.
        prefix.resize(NameStart(prefix));
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder ? prefix + "*" : given).c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found)) {
        std::string path = prefix + found.cFileName;
        // The extension counts only for a folder; a pattern takes whatever it matches.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            (!folder || EndsWithPps(found.cFileName)) &&
            std::none_of(except.begin(), except.end(),
                         [&](const std::string &e) { return SameFile(path, e); }))
            a.files.push_back(path);
    }
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    std::sort(a.files.begin(), a.files.end(), [](const std::string &x, const std::string &y) {
        return CompareNames(x, y) < 0;
    });
    return a;
}
