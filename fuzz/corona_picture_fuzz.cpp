// The corona picture "KORONA.BMP": looked up in the picture folder, checked against its own
// header, read (whatever image format the file turns out to hold) and stretched around the
// Sun as the eclipse drawing does. A picture, when there is one, stays within the side limit.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_check.h"
#include "platform/desktop/surface.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/body_pictures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The program reads pictures with the image plug-ins of its application.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  fuzzing::EnterScratchFolder("corona");
  std::filesystem::create_directories("INFOS");
  noctar::InstallValues.pictureFolders = "AUTRE\\;INFOS\\";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out("INFOS/KORONA.BMP", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  noctar::ForgetCoronaPicture();
  const desktop::Bitmap picture = noctar::CoronaPicture();
  if (picture.isNull()) return 0;
  FUZZ_CHECK(picture.width() >= 1 && picture.width() <= 1024);
  FUZZ_CHECK(picture.height() >= 1 && picture.height() <= 1024);
  // A Sun of radius 40 in a 120-pixel chart, as drawCoronaPicture stretches it.
  desktop::Surface chart = desktop::Surface::onBitmap(desktop::Bitmap::create(120, 120));
  const int r = 40, side = static_cast<int>(2.29592 * r + 0.5),
            offset = static_cast<int>(1.14796 * r + 0.5);
  chart.stretchFrom(60 - offset, 60 - offset, side, side, picture, 0, 0, picture.width(),
                    picture.height());
  return 0;
}
