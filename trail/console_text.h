// Text for the standard output and the error output, in the program's code
// page (UTF-8 by its manifest), so that names in any alphabet show as typed:
// a Windows console gets it as wide text, a file or a pipe as the bytes.
#pragma once
#include <stdio.h>
#include <string>

// Text of the program's code page as wide text.
std::wstring Wide(const std::string &text);
// Text of the program's code page as UTF-8.
std::string Utf8(const std::string &text);

// fprintf onto stdout or stderr.
void PrintText(FILE *stream, const char *format, ...) __attribute__((format(printf, 2, 3)));
