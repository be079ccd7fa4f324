/*
 * Brings the sky model from nothing to a working state. It reads the installation file, allocates
 * every object table with a size check, loads the catalogue data, fills the Sun's star slot and
 * the built-in bodies, and sets the chart, display, place and time defaults. It then applies the
 * start settings file and runs the first precession and orbital computations. Each failure shows a
 * fatal box and returns 0; after a failed allocation the tables are freed again.
 */
#include "skyatlas/model/startup.h"

#include "skyatlas/model/built_in_bodies.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/data_files.h"
#include "skyatlas/model/install_file.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"

namespace noctar {

bool SkyTablesAllocated = false;
// 2^31 bytes, that is 2 GiB per table.
uint64_t MaxTableBytes = uint64_t{1} << 31;

namespace {

// Counts in 64 bits, so that the error box shows the true count and size; a table holds at
// most the 32-bit count of slots.
template <class Table>
bool AllocateTable(Table& table, const char* word, int64_t capacity, int64_t extra,
                   uint32_t recordSize) {
  // A negative capacity counts as 0 before the extra slots are added; the star table asks for one
  // extra slot, used for the Sun.
  const int64_t slots = std::max<int64_t>(capacity, 0) + extra;
  const uint64_t bytes = uint64_t(slots) * recordSize;
  // The slot count is checked against INT32_MAX before it is narrowed. With ETOILES=2147483647 the
  // count becomes 2147483648 with the Sun's slot, so it is refused instead of wrapping negative.
  // It would need 2147483648·128 = 274877906944 bytes.
  if (slots > INT32_MAX || bytes > MaxTableBytes ||
      !table.Allocate(static_cast<int32_t>(capacity), static_cast<int32_t>(extra))) {
    ShowErrorMessage(ErrMemory, word, recordSize, slots);
    return false;
  }
  return true;
}

void SetUpSunStar() {
  StarRecord sun{};
  SetField(sun.spectralClass, "dG2");
  SetField(sun.properName, "Soleil");
  sun.magnitude = -26860;
  sun.extraValue = 4.71f;
  sun.spectralCode = static_cast<int16_t>(SpectralClassCode("dG2"));
  sun.constellation = -1;
  sun.zstarLink = -1;
  sun.screenX = sun.screenY = NoValueMark;
  StarTable[static_cast<size_t>(SunStarIndex())] = sun;
}

}  // namespace

void FreeSkyTables() {
  StarTable.Free();
  DeepSkyTable.Free();
  ZStarTable.Free();
  ConstellationTable.Free();
  // Cleared so that a figure check from an earlier load does not count for the next one.
  ConstellationTable.figuresValid = 0;
  BodyTable.Free();
  CityTable.Free();
  TrajectoryTable.Free();
  EarthOutline.Free();
  SkyTablesAllocated = false;
}

uint16_t InitialiseSkyData(const std::string& installationFile) {
  // A repeated call starts from empty tables, which the tests rely on when they call this several
  // times.
  FreeSkyTables();
  bool read = false;
  {
    // The cursor object lives only for this block, so the cursor is restored before any fatal box
    // appears.
    TemporaryCursor disk("CursorDisk");
    read = ReadInstallationFile(installationFile);
  }
  if (!read) {
    ShowFatalStartMessage(
        FormatText("Le fichier d'installation \"%s\" est illisible.", installationFile.c_str()));
    return 0;
  }
  // Capacities are adjusted before any size is computed. In the tests PLANETES=0 yields a body
  // capacity of 14 and ESQUISSE=5 an outline capacity of 10.
  AdjustInstallCapacities();
  const InstallSettings& in = InstallValues;
  // The total is computed in 64 bits only for the fatal message, so the largest capacities never
  // print as a negative size.
  const uint64_t total = (uint64_t(in.starCapacity) + 1) * 128 +
                         uint64_t(in.deepSkyCapacity) * 128 + uint64_t(in.zstarCapacity) * 32 +
                         32560 + uint64_t(in.bodyCapacity) * 512 + uint64_t(in.cityCapacity) * 64 +
                         uint64_t(in.trajectoryCapacity) * 32 + uint64_t(in.outlineCapacity) * 16 +
                         2880;
  // The && chain stops at the first table that fails; that table's own error box comes first, then
  // all tables are freed before the fatal box.
  const bool allocated =
      AllocateTable(StarTable, "Stern", in.starCapacity, 1, 128) &&
      AllocateTable(DeepSkyTable, "Nebel", in.deepSkyCapacity, 0, 128) &&
      AllocateTable(ZStarTable, "ZStern", in.zstarCapacity, 0, 32) &&
      AllocateTable(ConstellationTable, "Sternbilder", ConstellationCount, 0, 370) &&
      AllocateTable(BodyTable, "Planet", in.bodyCapacity, 0, 512) &&
      AllocateTable(CityTable, "Stadt", in.cityCapacity, 0, 64) &&
      AllocateTable(TrajectoryTable, "Bewegung", in.trajectoryCapacity, 0, 32) &&
      AllocateTable(EarthOutline, "Erdskizze", in.outlineCapacity, 0, 16);
  if (!allocated) {
    FreeSkyTables();
    ShowFatalStartMessage(
        FormatText("La mémoire nécessaire pour les objets\n(%ld octets) n'est pas disponible.",
                   static_cast<long>(total)));
    return 0;
  }
  HorizonTable.fill(0.0);
  SkyTablesAllocated = true;
  ConstellationTable.count = ConstellationCount;
  // File bodies go after the built-in ones; in the test, one file body gives a count of
  // BuiltInBodyCount+1.
  BodyTable.count = BuiltInBodyCount;

  // On this failure the tables stay allocated and SkyTablesAllocated stays true, so FreeSkyTables
  // at shutdown still frees them.
  if (!LoadCatalogueDataFile(false, in.dataFile)) {
    ShowFatalStartMessage(
        FormatText("Le fichier \"%s\" est introuvable ou défectueux.", in.dataFile.c_str()));
    return 0;
  }
  SortZStars();
  CheckStarLinks();
  CheckConstellationFigures();
  // Spectral codes are rebuilt from each loaded star's class text.
  for (int32_t i = 0; i < StarTable.count; ++i) {
    StarRecord& s = StarTable[static_cast<size_t>(i)];
    s.spectralCode = static_cast<int16_t>(SpectralClassCode(FieldText(s.spectralClass)));
  }
  SetUpSunStar();
  SetUpBuiltInBodies();

  CurrentChart = ChartSettings::Defaults();
  CurrentChart.viewKind = ViewSky;
  Host().SetOverviewChart();
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.coordinateSystem = CoordEquatorial;

  CurrentDisplayOptions = DisplayOptions::Defaults();
  // Only the built-in bodies start shown; the loop below clears the flag on every body read from
  // the file.
  for (int32_t i = 0; i < BuiltInBodyCount; ++i) {
    CurrentDisplayOptions.bodyDisplay[i] = 1;
    BodyTable[static_cast<size_t>(i)].flags |= body_flags::Shown;
  }
  for (int32_t i = BuiltInBodyCount; i < BodyTable.count; ++i)
    BodyTable[static_cast<size_t>(i)].flags &= ~body_flags::Shown;
  SyncBodyAndMoonFlags();
  UpdateConstellationShowState(0);

  ObserverPlace = PlaceSettings::Defaults();
  CurrentTime = TimeSettings::Defaults();
  MarkCataloguesNotPrecessed();
  ResetMeanElementsMemory();
  UpdateSkyState(ReasonEverything);
  ResetTrajectoryGroups();
  Host().SetUpChartScale();
  CurrentMiscSettings = MiscSettings::Defaults();
  CurrentMiscSettings.useIdentification = in.identification ? 1 : 0;
  ResetCurrentCoordinates();

  // The toolbar is opened here only when no settings file was applied and the defaults ask for it.
  const uint16_t applied = LoadSettingsFile(in.startSettingsFile, false);
  if (!applied && CurrentMiscSettings.toolbarShown) Host().OpenToolbar();

  PrecessCatalogues();
  // The catalogues are precessed first; the chart is then switched from equatorial to whatever
  // system the settings file left in CurrentChart.
  SwitchCoordinateSystem(CoordEquatorial, CurrentChart.coordinateSystem);

  // The -1 call covers all bodies. The memory is then reset, and the listed indices are computed
  // again against the new sidereal time and observer vector, before every body is marked for
  // recomputation.
  UpdateMeanElements(-1, nullptr);
  UpdateLocalSiderealTime();
  UpdateObserverVector();
  ResetMeanElementsMemory();
  for (int32_t index : {1, 2, 4, 5, 6, 12})
    UpdateMeanElements(index, &BodyTable[static_cast<size_t>(index)]);
  for (int32_t i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);

  // The timer starts only after the model is fully set up, and the ready flag is raised last.
  Host().StartSecondTimer();
  CurrentRunState.initialised = 1;
  return 1;
}

}  // namespace noctar
