// The ten programs of twenty steps, their end markers, the current program
// and the PPS file image they are read from and written to.
#pragma once
#include "program/paths.h"
#include <stdint.h>

struct ProgramStep {
    int32_t left;   // left wheel displacement, table units ("Dep. G")
    int32_t right;  // right wheel displacement, table units ("Dep. D")
};

// Program-major: the memory of the table is the 1600-byte PPS image.
typedef ProgramStep ProgramTable[10][20];

extern ProgramTable programs;
extern int32_t endMarkers[10];   // last step to run per program, -1 for none
extern int32_t currentProgram;   // 0 to 9
extern ProgramTable fileImage;   // the table as last read or written
extern char currentFileName[pathSize];

// Reads the 1600 bytes of a PPS file into the table image. Returns false,
// with the table untouched and the reason's code in GetLastError, when the
// file cannot be opened or read, or when it does not hold exactly 1600
// bytes (ERROR_BAD_FORMAT; the size it holds is then kept for
// DescribeFileError).
bool ReadProgramFile(const char *path);

// Whether the table differs from the image last read or written
// successfully, or from the all-zero table when there was none yet. End
// markers are not in the image and do not count.
bool ProgramsChanged();
// The table was written: it is the file's image now.
void KeepFileImage();
// Whether a file of that many bytes can be a program file.
bool IsProgramFileSize(long long size);
// Why a file of that many bytes is no program file.
void WrongSizeText(char *text, int size, long long bytes);
// The table, and the file's image, become the 1600 bytes of a program file.
void TakeProgramImage(const void *image);

// Writes into text why the last file operation failed, from GetLastError:
// the system's message with its insert (%1) filled with the name given, or
// nothing when it holds another or the name is empty; for a file of the
// wrong size how many bytes a program file holds and how many this one
// holds.
void DescribeFileError(char *text, int size, const char *name);

// Writes the 1600-byte image so that an existing file is never lost: into a
// temporary file beside it, flushed and closed, then moved over the target
// in one step. Returns false, with the target as it was and the system's
// error code in GetLastError, when any of that fails.
bool WriteProgramFile(const char *path);
// The same for any bytes: the file holds all of them or stays as it was.
bool WriteWholeFile(const char *path, const void *data, unsigned long size);

// Makes program index current; an index outside 0 to 9 changes nothing and
// gives false.
bool SelectProgram(int index);

// Sets, moves or clears the current program's end marker for a row as
// RowFromY gives it (-1 for the header band).
void ToggleEndMarker(int row);
