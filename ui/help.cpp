// Help command.
#include "ui/help.h"
#include "program/paths.h"
#include <windows.h>
#include <htmlhelp.h>
#include <string.h>

typedef HWND(WINAPI *HtmlHelpProc)(HWND, LPCSTR, UINT, DWORD_PTR);

// The viewer is loaded from the system folder by its full path on first
// use, so that no hhctrl.ocx planted beside the program is taken instead.
static HtmlHelpProc LoadHtmlHelp()
{
    static HtmlHelpProc htmlHelp;
    if (!htmlHelp) {
        char path[MAX_PATH];
        UINT n = GetSystemDirectoryA(path, MAX_PATH);
        if (n == 0 || n + sizeof "\\hhctrl.ocx" > MAX_PATH)
            return NULL;
        strcat(path, "\\hhctrl.ocx");
        HMODULE module = LoadLibraryA(path);
        if (module)
            htmlHelp = (HtmlHelpProc)(void *)GetProcAddress(module, "HtmlHelpA");
    }
    return htmlHelp;
}

void OpenHelp()
{
    // The help file beside the exe, not in the current folder, which the
    // file dialogs move to wherever the user last went.
    char path[pathSize];
    DWORD n = GetModuleFileNameA(NULL, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    size_t folder = NameStart(path);
    if (folder + sizeof "Wegu.chm" > sizeof path)
        return;
    strcpy(path + folder, "Wegu.chm");
    HtmlHelpProc htmlHelp = LoadHtmlHelp();
    if (htmlHelp)
        htmlHelp(NULL, path, HH_DISPLAY_TOPIC, 0);
}
