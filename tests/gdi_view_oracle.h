// The arena view drawn with GDI calls only (see gdi_view_oracle.cpp).
#pragma once
#include <windows.h>

// Records the pose and draws the view onto hdc, as PaintSimulationView does.
void OraclePaintSimulationView(HDC hdc);
