// Stands in for the browser in the tests: the file association of .html
// points here, and it appends what it was asked to open, one line each, in
// UTF-8, to the file named first on its command line.
#include <stdio.h>
#include <windows.h>

int main()
{
    int argc;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 3)
        return 2;
    char line[4 * MAX_PATH];
    int size = WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, line, sizeof line, NULL, NULL);
    FILE *f = _wfopen(argv[1], L"ab");
    if (!f || !size)
        return 1;
    fprintf(f, "%s\n", line);
    fclose(f);
    return 0;
}
