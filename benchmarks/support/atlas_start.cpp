/*
 * Starts the sky atlas once from the catalogue folder, hidden at 1920 x 1080 with the real-time
 * clock off, and arranges its shutdown for when the benchmarks end. ResizeWindow and PaintChart
 * act on that main window, so they need StartAtlasOnce to have succeeded first.
 */
#include "benchmarks/support/atlas_start.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "benchmarks/support/desktop_bench_main.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar::benchsupport {

bool StartAtlasOnce() {
  static int state = 0;  // 0 not tried, 1 running, -1 failed
  if (state != 0) return state > 0;
  // Marked failed before any step, so every early return leaves it failed and later calls do not
  // try again.
  state = -1;
  const char* dir = std::getenv("NOCTAR_DATA_DIR");
  const std::string data = dir ? dir : NOCTAR_DEFAULT_DATA_DIR;
  if (chdir(data.c_str()) != 0) return false;
  ResetGlobalState();
  SetModelHost(&WindowHost());
  CommandLineCopy.clear();
  benchsupport::AtBenchmarksEnd([] {
    ShutdownApplication();
    ReleaseMainWindow();
  });
  if (!InitInstance(desktop::ShowState::Hidden)) return false;
  MainWindowHandle->resize(1920, 1080);
  CurrentTime.realTimeClock = 0;
  LayOutChart();
  // Only an initialised run state counts as started.
  if (CurrentRunState.initialised) state = 1;
  return state > 0;
}

void ResizeWindow(int width, int height) {
  MainWindowHandle->resize(width, height);
  LayOutChart();
}

void PaintChart() {
  desktop::Message m;
  m.kind = desktop::MessageKind::Paint;
  m.rect = MainWindowHandle->clientRect();
  MainWindowHandle->send(m);
}

}  // namespace noctar::benchsupport
