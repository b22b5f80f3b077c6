// Looks at an installed Wegu from inside Windows for the package test:
//   package_probe link FILE.lnk       prints the shortcut's target, its arguments when
//                                     it has any, and its working folder
//   package_probe start EXE FOLDER [ARGUMENTS]
//                                     starts EXE in FOLDER, waits for its main window,
//                                     prints its class and title (with arguments also
//                                     its status text once a file is opened), closes it
//                                     and prints the exit code
//   package_probe installed           prints name, version and publisher of every entry
//                                     named Wegu in the list of installed programs
//   package_probe documents           prints the user's Documents folder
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
        char name[256] = "", version[64] = "", publisher[256] = "";
        DWORD n = sizeof name, v = sizeof version, p = sizeof publisher;
        RegGetValueA(uninstall, key, "DisplayName", RRF_RT_REG_SZ, NULL, name, &n);
        RegGetValueA(uninstall, key, "DisplayVersion", RRF_RT_REG_SZ, NULL, version, &v);
        RegGetValueA(uninstall, key, "Publisher", RRF_RT_REG_SZ, NULL, publisher, &p);
        if (strstr(name, "Wegu"))
            printf("%s|%s|%s\n", name, version, publisher);
    }
    RegCloseKey(uninstall);
    return 0;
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
    char documents[MAX_PATH];
    if (argc == 2 && !strcmp(argv[1], "documents") &&
        SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, 0, documents))) {
        printf("%s\n", documents);
        return 0;
    }
    return 2;
}
