// The sky atlas started for the benchmarks: once per program, hidden, 1920 x 1080, on the
// generated catalogue in NOCTAR_DATA_DIR (or the build's data folder), without the progress
// cursor and with the real-time clock off.
#pragma once

namespace noctar::benchsupport {

// False when the catalogue data is not there (the benchmark then skips itself).
bool StartAtlasOnce();
// One paint of the whole client area.
void PaintChart();

}  // namespace noctar::benchsupport
