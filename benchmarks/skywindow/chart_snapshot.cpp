// Starts the sky atlas off-screen in the current folder at 1920 x 1080, drops a settings file
// on its window as a user would, paints, and writes the window's picture as a PPM file:
//   chart_snapshot OUT.ppm SETTINGS.EIN
// For looking at charts that the start view cannot show (the start always opens the visible sky
// or the overview).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/desktop/application.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/shell/chart_window.h"

int main(int argc, char** argv) {
  using namespace noctar;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT.ppm SETTINGS.EIN\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  desktop::Application app(argc, argv);
  // The model reaches the window (chart geometry, cursors, boxes) through its host.
  SetModelHost(&WindowHost());
  if (!InitInstance(desktop::ShowState::Normal)) return 1;
  desktop::Window& w = *MainWindowHandle;
  w.resize(1920, 1080);
  LayOutChart();
  desktop::Message drop;
  drop.kind = desktop::MessageKind::DropFiles;
  drop.files = {argv[2]};
  w.send(drop);
  desktop::Message paint;
  paint.kind = desktop::MessageKind::Paint;
  paint.rect = w.clientRect();
  w.send(paint);
  const desktop::Bitmap image = w.frontImage();
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", image.width(), image.height());
  std::vector<unsigned char> row(size_t(image.width()) * 3);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const desktop::Colour c = image.pixel(x, y);
      row[size_t(x) * 3] = static_cast<unsigned char>(desktop::redOf(c));
      row[size_t(x) * 3 + 1] = static_cast<unsigned char>(desktop::greenOf(c));
      row[size_t(x) * 3 + 2] = static_cast<unsigned char>(desktop::blueOf(c));
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  std::fclose(out);
  std::printf("%s\n", w.title().c_str());
  ShutdownApplication();
  ReleaseMainWindow();
  return 0;
}
