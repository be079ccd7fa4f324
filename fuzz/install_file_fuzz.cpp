// The installation file, read and then used as at start-up: capacities adjusted, every table
// allocated (at most 1 MB each here, so that large counts take the refusal path), the small
// catalogue data file loaded. Counts must never wrap: the body capacity is PLANETES= + 13.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/sky_setup.h"
#include "skyatlas/model/install_file.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/startup.h"

namespace {

fuzzing::QuietHost host;

// A plain file name in the working folder: DONNEES= and PREFS= may name any file, and a device
// would only stall the run.
bool PlainName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("install");
  fuzzing::WriteSmallSky();
  noctar::SetModelHost(&host);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace noctar;
  const std::string text(reinterpret_cast<const char*>(data), size);
  InstallSettings read;
  std::istringstream in(text);
  ReadInstallationFile(in, read);
  AdjustInstallCapacities(read);
  FUZZ_CHECK(read.bodyCapacity == int64_t{read.fileBodyCapacity} + BuiltInBodyCount);
  FUZZ_CHECK(read.fileBodyCapacity >= 1 && read.outlineCapacity >= 10);
  FUZZ_CHECK(read.starCapacity >= 0 && read.deepSkyCapacity >= 0 && read.zstarCapacity >= 0 &&
             read.cityCapacity >= 0 && read.trajectoryCapacity >= 0);
  if (!PlainName(read.dataFile) || !PlainName(read.startSettingsFile)) return 0;

  {
    std::ofstream out("FUZZ.INS", std::ios::binary | std::ios::trunc);
    out << text;
  }
  ResetGlobalState();
  MaxTableBytes = 1u << 20;
  if (InitialiseSkyData("FUZZ.INS")) {
    FUZZ_CHECK(StarTable.capacity == InstallValues.starCapacity);
    FUZZ_CHECK(BodyTable.capacity == InstallValues.bodyCapacity);
    FUZZ_CHECK(BodyTable.count >= BuiltInBodyCount && BodyTable.count <= BodyTable.capacity);
  } else {
    FUZZ_CHECK(!SkyTablesAllocated || StarTable.SlotCount() > 0);
  }
  FreeSkyTables();
  return 0;
}
