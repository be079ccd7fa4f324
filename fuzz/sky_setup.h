// The small sky that the sky atlas's fuzz targets start from: an installation file and a
// catalogue data file written by the catalogue tool's own writer into the working folder, and
// a host that shows nothing.
#pragma once

#include <string>

#include "skyatlas/model/model_host.h"

namespace fuzzing {

// Writes NOCTAR.INS and a small NOCTAR.DAT (a few stars with constellation figures, deep-sky
// objects, additional stars, bodies, cities and an Earth outline) into the working folder.
void WriteSmallSky();
// The bytes of that small catalogue data file, and of its installation file.
std::string SmallCatalogueBytes();
std::string SmallInstallationText();

// Answers every box with its default button and shows nothing.
class QuietHost : public noctar::ModelHost {
 public:
  void Beep(noctar::MessageSound) override {}
  noctar::MessageAnswer ShowMessageBox(const noctar::MessageBoxRequest& request) override {
    ++boxes;
    return request.buttons == noctar::MessageButtons::Ok ? noctar::MessageAnswer::Ok
                                                         : noctar::MessageAnswer::Yes;
  }
  int boxes = 0;
};

}  // namespace fuzzing
