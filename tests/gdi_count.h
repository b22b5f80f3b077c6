// Counts the GDI objects that this process owns. GetGuiResources gives 0
// under Wine, so this reads the GDI handle table that the system maps into
// every process (the PEB's GdiSharedHandleTable) and counts its entries in use.
#pragma once

// -1 when the table is not there.
int CountGdiObjects();
