// The sky atlas started for the benchmarks: once per program, hidden, 1920 x 1080, on the
// generated catalogue in NOCTAR_DATA_DIR (or the build's data folder), with the settings it
// ships (the progress cursor on) but the real-time clock off; shut down after the last
// benchmark.
#pragma once

namespace noctar::benchsupport {

// False when the catalogue data is not there (the benchmark then skips itself).
bool StartAtlasOnce();
// The window's client size, the chart laid out anew.
void ResizeWindow(int width, int height);
// One paint of the whole client area.
void PaintChart();

}  // namespace noctar::benchsupport
