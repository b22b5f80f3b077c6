// Text for the standard output and the error output, in the program's
// UTF-8, so that names in any alphabet show as typed: a Windows console gets
// it as wide text, a file or a pipe as the UTF-8 bytes.
#pragma once
#include <stdio.h>

// fprintf onto stdout or stderr.
void PrintText(FILE *stream, const char *format, ...) __attribute__((format(printf, 2, 3)));
