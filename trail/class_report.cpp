// The teacher's way in: pickers, a fresh report folder and the browser.
#include "trail/class_report.h"
#include "program/program_table.h"
#include "trail/console_text.h"
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <stdio.h>
#include <windows.h>

// Leads the user through the class report's dialogs, makes the folder for its files, opens a page
// and keeps the console window readable at the end. Both AskFor functions go through Pick, which
// needs COM initialised on the calling thread beforehand. MakeReportFolder tries the class folder
// first and Documents second, and explains a change of place or a failure in its second argument.
// Picked paths are handed on in the ANSI code page.
bool OwnsConsole()
{
    // Two slots suffice: with more processes attached the call returns their number, which is not
    // 1 either. A count of 1 means that this process alone uses the console.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

static std::string Narrow(const wchar_t *text)
{
    // The length -1 makes the call convert the closing NUL too: "ab" gets 9 bytes of room, returns
    // 3 and keeps 2 after pop_back. A failed call returns 0 and leaves an empty text.
    std::string narrow(4 * wcslen(text) + 1, '\0');
    narrow.resize(WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], (int)narrow.size(), NULL,
                                      NULL));
    if (!narrow.empty())
        narrow.pop_back();
    return narrow;
}

// The system's Open dialog (through COM, so that the exe links no dialog
// library): a folder, or PPS files, picked in the folder given.
static bool Pick(bool folder, const wchar_t *title, const std::string &start,
                 std::vector<std::string> &picked)
{
    IFileOpenDialog *dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, NULL, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, (void **)&dialog)))
        return false;
    DWORD options;
    dialog->GetOptions(&options);
    // Added to the dialog's default options. FOS_FORCEFILESYSTEM limits the choice to items that
    // have a file system path, which is asked for below.
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                       (folder ? FOS_PICKFOLDERS : FOS_FILEMUSTEXIST | FOS_ALLOWMULTISELECT));
    dialog->SetTitle(title);
    if (folder) {
        dialog->SetFileNameLabel(L"Folder:");
    } else {
        static const COMDLG_FILTERSPEC types[] = {{L"Wegu programs (*.pps)", L"*.pps"},
                                                  {L"All files (*.*)", L"*.*"}};
        dialog->SetFileTypes(2, types);
    }
    IShellItem *item;
    // A start folder that cannot be resolved is no error; the dialog then chooses its own.
    if (!start.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(Wide(start).c_str(), NULL, IID_IShellItem,
                                              (void **)&item))) {
        dialog->SetFolder(item);
        item->Release();
    }
    IShellItemArray *items;
    DWORD count = 0;
    // Show also fails on Cancel, and then items is never set and must not be released.
    bool ok = SUCCEEDED(dialog->Show(NULL)) && SUCCEEDED(dialog->GetResults(&items));
    if (ok) {
        items->GetCount(&count);
        // The first failure ends the loop, and picked keeps the paths added before it.
        for (DWORD i = 0; ok && i < count && (ok = SUCCEEDED(items->GetItemAt(i, &item))); i++) {
            wchar_t *path;
            ok = SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path));
            if (ok) {
                picked.push_back(Narrow(path));
                // GetDisplayName allocates the path and leaves it to the caller to free.
                CoTaskMemFree(path);
            }
            item->Release();
        }
        items->Release();
    }
    dialog->Release();
    // True means at least one path was added, so AskForClassFolder may take picked[0].
    return ok && count;
}

bool AskForClassFolder(std::string &folder)
{
    char documents[MAX_PATH];  // SHGetFolderPathA gives at most MAX_PATH bytes
    bool found = SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, 0, documents));
    std::vector<std::string> picked;
    if (!Pick(true, L"Wegu class report: the class folder", found ? documents : "", picked))
        return false;
    folder = picked[0];
    return true;
}

bool AskForSolutions(const std::string &folder, std::vector<std::string> &files)
{
    return Pick(false, L"Wegu class report: the solution, or several (Cancel for none)", folder,
                files);
}

// A folder of the name, or of the name and " (2)", " (3)"... when it exists.
static bool MakeNewFolder(const std::string &name, std::string &made)
{
    for (int n = 1; n < 100; n++) {
        made = n == 1 ? name : name + " (" + std::to_string(n) + ")";
        // Creating is itself the test for existence, so no other program can take the name in
        // between.
        if (CreateDirectoryA(made.c_str(), NULL))
            return true;
        // Another number would not help against other errors, such as a missing parent folder or
        // denied access.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

std::string MakeReportFolder(const std::string &folder, std::string &where)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char name[64];
    // Dots part the time because Windows file names cannot hold colons.
    snprintf(name, sizeof name, "Wegu report %04d-%02d-%02d %02d.%02d.%02d", now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond);
    std::string made;
    std::string beside = folder.empty() || folder.back() == '\\' ? folder : folder + "\\";
    if (MakeNewFolder(beside + name, made))
        return made;
    // Filled before Documents is tried, so both messages below give the reason for the first
    // failure.
    char reason[pathSize + 256];
    DescribeFileError(reason, sizeof reason, name);
    char documents[MAX_PATH];  // SHGetFolderPathA gives at most MAX_PATH bytes
    if (SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, NULL, 0,
                                   documents)) &&
        MakeNewFolder(std::string(documents) + "\\" + name, made)) {
        where = "Cannot write into " + folder + ": " + reason +
                " The report is in your Documents instead.";
        return made;
    }
    where = "Cannot write into " + folder + " nor into your Documents: " + reason;
    return "";
}

bool OpenInBrowser(const std::string &page)
{
    HINSTANCE done = ShellExecuteA(NULL, "open", page.c_str(), NULL, NULL, SW_SHOWNORMAL);
    // ShellExecute reports success by a value above 32; the HINSTANCE is only a number here.
    return (INT_PTR)done > 32;
}

void WaitForEnter()
{
    PrintText(stdout, "\nPress Enter to close this window.\n");
    char line[16];
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD got;
    // Drops keys typed earlier, so that an Enter from before the prompt does not close the window.
    FlushConsoleInputBuffer(input);
    ReadConsoleA(input, line, sizeof line, &got, NULL);
}
