// Looks at an installed Wegu from inside Windows for the package test:
//   package_probe link FILE.lnk       prints the shortcut's target, its arguments when
//                                     it has any, and its working folder
//   package_probe start EXE FOLDER [ARGUMENTS]
//                                     starts EXE in FOLDER, waits for its main window,
//                                     prints its class and title (with arguments also
//                                     its status text once a file is opened), closes it
//                                     and prints the exit code
//   package_probe installed           prints name, version, publisher, install location
//                                     and NoModify of every entry named Wegu in the list
//                                     of installed programs
//   package_probe documents           prints the user's Documents folder
//   package_probe version FILE        prints the fixed file and product versions of an
//                                     exe's version information, and its company name,
//                                     file version and product version texts
//   package_probe query FILE.msi SQL  prints the rows that a query of the package's
//                                     tables gives, the fields joined by |
//   package_probe save-as FILE.lnk FOLDER NAME
//                                     opens the Wegu shortcut from FOLDER as Explorer
//                                     opens it, saves with File, Save As under NAME as
//                                     typed into the dialog, and closes Wegu
//   package_probe class-report FILE.lnk FOLDER NAME
//                                     opens the class report shortcut from FOLDER, types
//                                     NAME into its folder picker, cancels the solution,
//                                     waits for the report and presses Enter
#include "res/resource.h"
#include "trail_process.h"
#include <msi.h>
#include <msiquery.h>
#include <objbase.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

static int Link(const char *file)
{
    IShellLinkA *link;
    IPersistFile *persist;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void **)&link)))
        return 1;
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, file, -1, wide, MAX_PATH);
    char target[MAX_PATH] = "", arguments[MAX_PATH] = "", folder[MAX_PATH] = "";
    bool loaded = SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void **)&persist)) &&
                  SUCCEEDED(persist->Load(wide, STGM_READ));
    if (loaded) {
        link->GetPath(target, MAX_PATH, NULL, SLGP_RAWPATH);
        link->GetArguments(arguments, MAX_PATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        persist->Release();
    }
    link->Release();
    printf("target=%s\n", target);
    if (arguments[0])
        printf("arguments=%s\n", arguments);
    printf("folder=%s\n", folder);
    return loaded ? 0 : 1;
}

struct Search {
    DWORD processId;
    HWND found;
};

static BOOL CALLBACK FindMain(HWND hwnd, LPARAM lParam)
{
    Search *s = (Search *)lParam;
    DWORD pid;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->processId || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER))
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

static int Start(const char *exe, const char *folder, const char *arguments)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION process;
    char command[2 * MAX_PATH + 4];
    snprintf(command, sizeof command, "\"%s\" %s", exe, arguments ? arguments : "");
    if (!CreateProcessA(exe, command, NULL, NULL, FALSE, 0, NULL, folder, &si, &process)) {
        printf("not started: error %lu\n", GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    Search s = {process.dwProcessId, NULL};
    for (DWORD until = GetTickCount() + 60000; !s.found && GetTickCount() < until; Sleep(50))
        EnumWindows(FindMain, (LPARAM)&s);
    int result = 1;
    if (s.found) {
        char name[64], title[256];
        GetClassNameA(s.found, name, sizeof name);
        GetWindowTextA(s.found, title, sizeof title);
        printf("class=%s\ntitle=%s\n", name, title);
        // The status bar leaves its welcome when a file has been opened.
        char status[256] = "";
        for (DWORD until = GetTickCount() + 30000; arguments && GetTickCount() < until; Sleep(50)) {
            SendMessageA(GetDlgItem(s.found, 900), WM_GETTEXT, sizeof status, (LPARAM)status);
            if (strncmp(status, "Welcome", 7))
                break;
        }
        if (arguments)
            printf("status=%s\n", status);
        PostMessageA(s.found, WM_CLOSE, 0, 0);
        result = 0;
    } else {
        printf("no window\n");
    }
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    printf("exit=%ld\n", (long)code);
    CloseHandle(process.hProcess);
    return result;
}

static int Installed()
{
    const char *list = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    HKEY uninstall;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, list, 0, KEY_READ, &uninstall) != ERROR_SUCCESS)
        return 1;
    char key[256];
    for (DWORD i = 0, size = sizeof key; RegEnumKeyExA(uninstall, i, key, &size, NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
         i++, size = sizeof key) {
        char name[256] = "", version[64] = "", publisher[256] = "", location[MAX_PATH] = "";
        DWORD n = sizeof name, v = sizeof version, p = sizeof publisher, l = sizeof location;
        DWORD noModify = 0, m = sizeof noModify;
        RegGetValueA(uninstall, key, "DisplayName", RRF_RT_REG_SZ, NULL, name, &n);
        RegGetValueA(uninstall, key, "DisplayVersion", RRF_RT_REG_SZ, NULL, version, &v);
        RegGetValueA(uninstall, key, "Publisher", RRF_RT_REG_SZ, NULL, publisher, &p);
        RegGetValueA(uninstall, key, "InstallLocation", RRF_RT_REG_SZ, NULL, location, &l);
        RegGetValueA(uninstall, key, "NoModify", RRF_RT_REG_DWORD, NULL, &noModify, &m);
        if (strstr(name, "Wegu"))
            printf("%s|%s|%s|%s|%lu\n", name, version, publisher, location, noModify);
    }
    RegCloseKey(uninstall);
    return 0;
}

static int Version(const char *file)
{
    DWORD size = GetFileVersionInfoSizeA(file, NULL);
    char data[8192];
    VS_FIXEDFILEINFO *fixed;
    UINT length;
    struct {
        WORD language, codePage;
    } *translation;
    if (!size || size > sizeof data || !GetFileVersionInfoA(file, 0, size, data) ||
        !VerQueryValueA(data, "\\", (void **)&fixed, &length) ||
        !VerQueryValueA(data, "\\VarFileInfo\\Translation", (void **)&translation, &length))
        return 1;
    printf("file=%lu.%lu.%lu.%lu\nproduct=%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
           fixed->dwFileVersionMS & 0xFFFF, fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xFFFF,
           fixed->dwProductVersionMS >> 16, fixed->dwProductVersionMS & 0xFFFF,
           fixed->dwProductVersionLS >> 16, fixed->dwProductVersionLS & 0xFFFF);
    for (const char *name : {"CompanyName", "FileVersion", "ProductVersion"}) {
        char path[128];
        char *value = NULL;
        snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                 translation->codePage, name);
        VerQueryValueA(data, path, (void **)&value, &length);
        printf("%s=%s\n", name, value ? value : "(none)");
    }
    return 0;
}

static int Query(const char *package, const char *sql)
{
    MSIHANDLE database, view, record;
    if (MsiOpenDatabaseA(package, MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS)
        return 1;
    UINT done = MsiDatabaseOpenViewA(database, sql, &view);
    if (done == ERROR_SUCCESS && (done = MsiViewExecute(view, 0)) == ERROR_SUCCESS) {
        while (MsiViewFetch(view, &record) == ERROR_SUCCESS) {
            for (UINT i = 1; i <= MsiRecordGetFieldCount(record); i++) {
                char field[1024] = "";
                DWORD size = sizeof field;
                MsiRecordGetStringA(record, i, field, &size);
                printf("%s%s", i > 1 ? "|" : "", field);
            }
            printf("\n");
            MsiCloseHandle(record);
        }
        MsiCloseHandle(view);
    }
    MsiCloseHandle(database);
    return done == ERROR_SUCCESS ? 0 : 1;
}

// Opens a shortcut as Explorer does, from the folder as the current folder
// (Explorer's own, or that of the folder window it is opened in).
static bool OpenLink(const char *link, const char *folder)
{
    SetCurrentDirectoryA(folder);
    SHELLEXECUTEINFOA sei = {};
    sei.cbSize = sizeof sei;
    sei.lpFile = link;
    sei.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExA(&sei))
        return true;
    printf("not opened: error %lu\n", GetLastError());
    return false;
}

// A visible window with this title (and class, when given), waited for.
static HWND Await(const char *className, const char *title, DWORD ms = 20000)
{
    HWND found = NULL;
    for (DWORD until = GetTickCount() + ms; GetTickCount() < until; Sleep(50))
        if ((found = FindWindowA(className, title)) && IsWindowVisible(found))
            return found;
    printf("no window \"%s\"\n", title);
    return NULL;
}

// Types the name into a file dialog's name field and presses its OK
// button, or Cancel for no name; true when the dialog went away.
static bool Answer(HWND dialog, const char *name)
{
    if (name) {
        HWND field = GetDlgItem(dialog, 0x47C);
        SendMessageA(field ? field : GetDlgItem(dialog, 0x480), WM_SETTEXT, 0, (LPARAM)name);
    }
    PostMessageA(dialog, WM_COMMAND, name ? IDOK : IDCANCEL, 0);
    for (DWORD until = GetTickCount() + 10000; GetTickCount() < until; Sleep(50))
        if (!IsWindowVisible(dialog))
            return true;
    printf("the dialog stayed\n");
    return false;
}

static int SaveAs(const char *link, const char *folder, const char *name)
{
    HWND main, dialog;
    if (!OpenLink(link, folder) || !(main = Await("Vekkolane", "Wegu Beta 1")))
        return 1;
    DWORD id;
    GetWindowThreadProcessId(main, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    PostMessageA(main, WM_COMMAND, IDM_SAVE_AS, 0);
    bool saved = (dialog = Await(NULL, "Save As")) && Answer(dialog, name);
    // A refusal to save there would show a message box and keep Wegu open.
    PostMessageA(main, WM_CLOSE, 0, 0);
    bool ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    if (!ended) {
        printf("Wegu did not close\n");
        TerminateProcess(process, 1);
    }
    CloseHandle(process);
    return saved && ended ? 0 : 1;
}

static int ClassReport(const char *link, const char *folder, const char *name)
{
    HWND picker, solution;
    if (!OpenLink(link, folder) || !(picker = Await(NULL, "Wegu class report: the class folder")) ||
        !Answer(picker, name) ||
        !(solution = Await(NULL, "Wegu class report: the solution, or several (Cancel for none)")) ||
        !Answer(solution, NULL))
        return 1;
    ConsoleProcess p;  // the console of the wegu-trail that owns the dialogs
    GetWindowThreadProcessId(solution, &p.pi.dwProcessId);
    p.pi.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, p.pi.dwProcessId);
    bool done = p.Shows("Press Enter to close this window.", 30000);
    printf("%s\n", p.Screen().c_str());
    return done && p.Enter() && p.Ended(10000) ? 0 : 1;
}

int main(int argc, char **argv)
{
    CoInitialize(NULL);
    if (argc == 3 && !strcmp(argv[1], "link"))
        return Link(argv[2]);
    if ((argc == 4 || argc == 5) && !strcmp(argv[1], "start"))
        return Start(argv[2], argv[3], argc == 5 ? argv[4] : NULL);
    if (argc == 2 && !strcmp(argv[1], "installed"))
        return Installed();
    if (argc == 3 && !strcmp(argv[1], "version"))
        return Version(argv[2]);
    if (argc == 4 && !strcmp(argv[1], "query"))
        return Query(argv[2], argv[3]);
    if (argc == 5 && !strcmp(argv[1], "save-as"))
        return SaveAs(argv[2], argv[3], argv[4]);
    if (argc == 5 && !strcmp(argv[1], "class-report"))
        return ClassReport(argv[2], argv[3], argv[4]);
    char documents[MAX_PATH];
    if (argc == 2 && !strcmp(argv[1], "documents") &&
        SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, 0, documents))) {
        printf("%s\n", documents);
        return 0;
    }
    return 2;
}
