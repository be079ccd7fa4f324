// A file dropped on the sky atlas's window: the path decides whether it is a settings file
// (".EIN" in the text from its first dot on, upper-cased), and an accepted path is looked up
// without regard to case and loaded. Paths stay inside the scratch folder, which holds a
// good settings file, a defective one and a folder whose name carries ".EIN".
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/sky_snapshot.h"
#include "fuzz/window_sky.h"
#include "skyatlas/model/data_files.h"
#include "skyatlas/model/file_access.h"
#include "skyatlas/window/shell/chart_window.h"
#include "tools/catalogue/settings_files.h"

namespace {

constexpr size_t kMaxDroppedPath = 260;

bool ReferenceIsSettingsPath(const std::string& path) {
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return false;
  std::string tail = path.substr(dot);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail.find(".EIN") != std::string::npos;
}

// Relative, without a way up: the lookup never leaves the scratch folder.
bool StaysInside(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  return path.find("..") == std::string::npos && path.find('\0') == std::string::npos;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartWindowSky("drop");
  const auto good = catalogue::SettingsFileBytes(catalogue::DeliveredSettings().at(1).content);
  WriteBytes("SOIR.EIN", good);
  std::filesystem::create_directories("Cartes.ein");
  WriteBytes("Cartes.ein/Soir.txt", good);
  std::vector<unsigned char> bad(good.begin(), good.begin() + 300);
  WriteBytes("DEFAUT.EIN", bad);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  const bool accepted = noctar::IsSettingsFilePath(path);
  FUZZ_CHECK(accepted == ReferenceIsSettingsPath(path));
  if (!accepted || path.size() > kMaxDroppedPath || !StaysInside(path)) return 0;
  const fuzzing::SkySnapshot before;
  if (!noctar::LoadSettingsFile(path, true)) FUZZ_CHECK(before.FirstDifference().empty());
  before.Restore();
  (void)noctar::ResolveDataPath(path);
  return 0;
}
