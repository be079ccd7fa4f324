// A settings file read into the started small sky, as at start-up or dropped on the window.
// Property: a file that fails leaves every state block, table and font slot byte-identical.
// Each input starts from the same state: what a good file applied is put back afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "fuzz/fuzz_check.h"
#include "fuzz/sky_snapshot.h"
#include "fuzz/window_sky.h"
#include "skyatlas/model/data_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartWindowSky("settings");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out("FUZZ.EIN", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const fuzzing::SkySnapshot before;
  const uint16_t applied = noctar::LoadSettingsFile("FUZZ.EIN", true);
  if (!applied) {
    const std::string changed = before.FirstDifference();
    if (!changed.empty())
      std::fprintf(stderr, "a failed settings file changed %s\n", changed.c_str());
    FUZZ_CHECK(changed.empty());
  }
  before.Restore();
  return 0;
}
