// Text onto a console as wide text, elsewhere as bytes.
#include "trail/console_text.h"
#include <io.h>
#include <stdarg.h>
#include <string>
#include <windows.h>

std::wstring Wide(const std::string &text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(
        MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), &wide[0], (int)wide.size()));
    return wide;
}

std::string Utf8(const std::string &text)
{
    std::wstring wide = Wide(text);
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &utf8[0],
                                    (int)utf8.size(), NULL, NULL));
    return utf8;
}

// The C runtime widens what it writes to a console byte by byte, which
// garbles every UTF-8 letter outside ASCII; WriteConsoleW takes it whole.
void PrintText(FILE *stream, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(NULL, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? n : 0, 0);
    va_start(args, format);
    vsnprintf(&text[0], text.size() + 1, format, args);
    va_end(args);

    static int console[2] = {-1, -1};  // stdout, stderr: found out on first use
    int &isConsole = console[stream == stderr];
    HANDLE handle = (HANDLE)_get_osfhandle(_fileno(stream));
    DWORD mode;
    if (isConsole < 0)
        isConsole = GetConsoleMode(handle, &mode) ? 1 : 0;
    if (!isConsole) {
        // In one write, with the line ends of the runtime's text mode: the
        // runtime asks the system whether the handle is a console for every
        // character it writes, which under Wine is a wait on its server.
        std::string lines;
        for (char c : text)
            lines += c == '\n' ? "\r\n" : std::string(1, c);
        fflush(stream);
        DWORD written;
        WriteFile(handle, lines.data(), (DWORD)lines.size(), &written, NULL);
        return;
    }
    std::wstring wide = Wide(text);
    fflush(stream);
    DWORD written;
    WriteConsoleW(handle, wide.data(), (DWORD)wide.size(), &written, NULL);
}
