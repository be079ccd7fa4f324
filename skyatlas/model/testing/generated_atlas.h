// The full catalogue the build generates (NOCTAR_DATA_DIR), for tests on the real data.
#pragma once

#include <filesystem>
#include <string>

namespace noctar::testsupport {

// The generated data folder; empty when the build has not prepared it.
std::string GeneratedDataFolder();

// Loads the generated catalogue with its folder as the working folder (where the atlas finds
// its info texts); Free, or the destructor, frees the tables and goes back to the folder of
// before.
class GeneratedAtlas {
 public:
  ~GeneratedAtlas();
  // Resets every global and loads; false when there is no generated folder or it does not load.
  bool Load();
  void Free();

 private:
  std::filesystem::path previous_;
  bool loaded_ = false;
};

}  // namespace noctar::testsupport
