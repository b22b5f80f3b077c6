// GDI object count from the shared handle table.
#include "gdi_count.h"
#include <stdint.h>
#include <windows.h>
#include <winternl.h>

namespace {

#pragma pack(push, 4)
struct HandleEntry {  // 24 bytes, the same for 32- and 64-bit processes
    uint64_t object;
    uint16_t processId;
    uint16_t lock;
    uint16_t extType;
    uint8_t type;
    uint8_t generation;
    uint64_t userPointer;
};
#pragma pack(pop)
static_assert(sizeof(HandleEntry) == 24, "handle table entry");

const int handleCount = 0x10000;

}  // namespace

int CountGdiObjects()
{
    const unsigned char *peb = (const unsigned char *)NtCurrentTeb()->ProcessEnvironmentBlock;
    const HandleEntry *table = *(const HandleEntry *const *)(peb + 0x94);
    if (!table)
        return -1;
    // Wine keeps the table per process and leaves the owner field 0, so every
    // entry in use is one of this process's objects.
    int n = 0;
    for (int i = 0; i < handleCount; i++)
        n += table[i].type != 0;
    return n;
}
