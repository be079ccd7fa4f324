#include "fuzz/fuzz_check.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fuzzing {

std::string EnterScratchFolder(const char* name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() /
                       (std::string("noctar_fuzz_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  // Removed again when the program ends (an abort leaves it for a look).
  static std::string made;
  made = dir.string();
  std::atexit([] {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(made, ec);
  });
  return dir.string();
}

}  // namespace fuzzing
