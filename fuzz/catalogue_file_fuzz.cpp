// The catalogue data file, loaded by the start-up as the program loads it: read into tables of
// small capacities, then checked, sorted, precessed into the chart's system and its bodies
// computed. Counts stay within the capacities whatever the file says.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/sky_setup.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/startup.h"

namespace {

fuzzing::QuietHost host;

template <class Table>
void CheckCount(const Table& t) {
  FUZZ_CHECK(t.count >= 0 && t.count <= t.capacity && t.count <= t.SlotCount());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("catalogue");
  fuzzing::WriteSmallSky();
  // Capacities a little above the small sky's counts, equinoxes other than the file's so that
  // the precession on loading runs too.
  std::ofstream("NOCTAR.INS", std::ios::app)
      << "ETOILES=8,E\r\nNEBULEUS=4,N\r\nZETOILE=6,Z\r\nPLANETES=3,P\r\nVILLES=2,V\r\n"
         "ESQUISSE=24,T\r\nMOUVEMEN=16\r\nETOILEQU=1950\r\nCONSTEQU=2000\r\nZETOILEQU=1900\r\n";
  noctar::SetModelHost(&host);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace noctar;
  {
    std::ofstream out("NOCTAR.DAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ResetGlobalState();
  InitialiseSkyData("NOCTAR.INS");
  if (SkyTablesAllocated) {
    CheckCount(StarTable);
    CheckCount(DeepSkyTable);
    CheckCount(ZStarTable);
    CheckCount(BodyTable);
    CheckCount(CityTable);
    CheckCount(EarthOutline);
  }
  FreeSkyTables();
  return 0;
}
