/*
 * Finds the generated catalogue through NOCTAR_DATA_DIR, accepting the folder only when it holds
 * NOCTAR.DAT. GeneratedAtlas loads it through InitialiseSkyData with that folder as the working
 * folder. Free, also run by the destructor, undoes both.
 */
#include "skyatlas/model/testing/generated_atlas.h"

#include <cstdlib>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/startup.h"

namespace noctar::testsupport {

std::string GeneratedDataFolder() {
  const char* dir = std::getenv("NOCTAR_DATA_DIR");
  if (!dir || !std::filesystem::exists(std::filesystem::path(dir) / "NOCTAR.DAT")) return {};
  return dir;
}

GeneratedAtlas::~GeneratedAtlas() {
  Free();
}

bool GeneratedAtlas::Load() {
  // Freeing first lets Load be called again; the earlier folder is restored before a new one is
  // entered.
  Free();
  const std::string folder = GeneratedDataFolder();
  if (folder.empty()) return false;
  ResetGlobalState();
  // The old folder is saved before changing, so Free can return to it even when InitialiseSkyData
  // fails.
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  loaded_ = InitialiseSkyData() == 1;
  return loaded_;
}

void GeneratedAtlas::Free() {
  // Tables are freed only after a successful load.
  if (loaded_) FreeSkyTables();
  loaded_ = false;
  if (!previous_.empty()) std::filesystem::current_path(previous_);
  previous_.clear();
}

}  // namespace noctar::testsupport
