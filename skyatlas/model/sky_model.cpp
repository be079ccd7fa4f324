/*
 * Defines the global catalogue tables and state blocks together with the start values of the
 * settings blocks. It also terminates the text fields of records read from files and reads the
 * type-dependent values of deep-sky records through a table of record offsets. ResetGlobalState
 * zeroes everything and frees the tables. SetStateBlockDefaults then fills the five settings
 * blocks, and because it reads InstallValues.identification, the installation values must be in
 * place before it runs.
 */
#include "skyatlas/model/sky_model.h"

#include <algorithm>
#include <iterator>

namespace noctar {

// Every table starts empty; Allocate sizes it.
RecordTable<StarRecord> StarTable;
RecordTable<DeepSkyRecord> DeepSkyTable;
RecordTable<ZStarRecord> ZStarTable;
ConstellationTableType ConstellationTable;
RecordTable<BodyRecord> BodyTable;
RecordTable<CityRecord> CityTable;
RecordTable<EarthOutlinePoint> EarthOutline;
std::array<double, HorizonPoints> HorizonTable{};
TrajectoryTableType TrajectoryTable;
JupiterMoonRecord JupiterMoons[JupiterMoonCount];

ChartSettings CurrentChart;
ChartSettings StoredChart;
PlaceSettings ObserverPlace;
TimeSettings CurrentTime;
DisplayOptions CurrentDisplayOptions;
MiscSettings CurrentMiscSettings;
InstallSettings InstallValues;
RunState CurrentRunState;
RecomputeFlags Recompute;
FontSlot FontSlots[FontSlotCount];
MarkedPointType MarkedPoint;

// Starting from ChartSettings{} zeroes every field not set below, carried bytes included, and the
// block is written byte for byte to settings files.
ChartSettings ChartSettings::Defaults() {
  ChartSettings c{};
  c.viewKind = ViewSky;
  c.chartKind = ChartVisibleSky;
  c.coordinateSystem = CoordEquatorial;
  c.sectionDefined = 0;
  // 0.59 / 0.6 is 0.98333 h, that is 59 minutes, so raLeft is about 23.9833 h.
  c.raLeft = 23.0 + 0.59 / 0.6;  // the overview chart: 23h59m to 0h
  c.raRight = 0.0;
  c.decTop = 90.0;
  c.decBottom = -90.0;
  c.polarNorth = 0;
  c.poleDec = -90.0;
  c.edgeDec = -101.0;
  c.centreBody = 6;
  c.sectionHeight[0] = 0.0;
  c.sectionHeight[1] = 1.0;
  c.sectionHeight[2] = 0.0;
  c.titleMode = 2;
  c.outline = 1;
  c.solarPart = 1;
  c.solarBodies = 1;
  c.solarSwitch112 = 1;
  c.solarExtent = 1.7;
  c.solarTilt = 20.0;
  c.solarSwitch154 = 1;
  c.earthZoom = 1.0;
  c.cityMode = 1;
  c.cityZoom = 3.0;
  // In thousandths, so 4499 stands for magnitude 4.499.
  c.limitingMagnitude = 4499;
  c.legendCorner = 9;
  c.displayFlags = chart_flags::StartValue;
  c.carriedFlags = 0xF0000000u;
  return c;
}

PlaceSettings PlaceSettings::Defaults() {
  PlaceSettings p{};
  p.latitude = -22.85;
  p.longitude = 15.05;
  p.timeZone = 2.0;
  // SetField zero-pads: the 12 characters fill name[50] and leave 38 zero bytes.
  SetField(p.name, "Halley-Place");
  p.daylightSaving = 1;
  return p;
}

TimeSettings TimeSettings::Defaults() {
  TimeSettings t{};
  t.julianDay = 2446500;
  t.dayFraction = 0.6252;
  t.deltaTCoefficients[2] = 27.4;
  t.timeMode = TimeZone;
  t.lapseStep[3] = 5;
  t.trailStep[2] = 6;
  t.trailTitleUpdate = 1;
  t.equinoxYear = 2000;
  // This is the same day number that ComputePrecessionAngles counts from, so precessing from this
  // equinox gives T = 0.
  t.equinoxJulianDay = 2451545;
  t.precessionTolerance = 100;
  return t;
}

DisplayOptions DisplayOptions::Defaults() {
  DisplayOptions d{};
  d.starStyle = 1;
  d.discSizeFactor = 1;
  d.limitingMagnitude = 7000;
  d.classMode = 3;
  d.classOffset = 3;
  d.fixedFaintestClass = 4;
  d.fixedFaintestClassZ = 7;
  d.showStars = 1;
  d.deepSkyTrueExtent = 1;
  d.keepMarkedDeepSky = 1;
  d.deepSkyDrawing = 1;
  // Value 1 shows each of the 13 built-in bodies.
  for (int i = 0; i < BuiltInBodyCount; ++i) d.bodyDisplay[i] = 1;
  d.bodyPictureSet = 2;
  d.gridOptions[0] = 1;
  d.gridOptions[1] = 1;
  d.gridSpacing = 15.0;
  d.deepSkyColourMode = 2;
  d.gridLabelOptions[0] = 1;
  d.spectralFilter = 0x1FF;
  d.gnomonicSmoothness = 1;
  d.minSymbolSize = 1;
  d.minSymbolSize2 = 1;
  d.solarSize = 1;
  d.carried104 = 1;
  return d;
}

MiscSettings MiscSettings::Defaults() {
  MiscSettings m{};
  m.carried0 = 1;
  m.highlight = 1;
  m.erase = 1;
  m.listSearchNames = 1;
  m.toolbarShown = 1;
  m.memoryBitmap = 1;
  m.useIdentification = 1;
  m.toolbarLeft = 5;
  m.toolbarTop = 60;
  m.lapseFrames = 20;
  m.constellationNameForm = 3;
  m.listNearObjects = 1;
  // In arcseconds: 1800, 7200 and 14400 give circles of 0.5, 2 and 4 degrees.
  m.fieldCircles[0] = 1800;
  m.fieldCircles[1] = 7200;
  m.fieldCircles[2] = 14400;
  m.statusLine = 1;
  m.progressCursor = 1;
  // In micrometres: a 135 mm focal length on a 36 by 24 mm film.
  m.cameraField[0] = 135000;
  m.cameraField[1] = 36000;
  m.cameraField[2] = 24000;
  m.deepSkyNameOption = 1;
  m.windowPlacement[0] = 10;
  m.windowPlacement[1] = 10;
  m.windowPlacement[2] = 768;
  m.windowPlacement[3] = 512;
  return m;
}

// TerminateField overwrites the last byte, so a 20-byte designation with no zero in it keeps only
// 19 characters.
void TerminateTexts(StarRecord& r) {
  TerminateField(r.spectralClass);
  TerminateField(r.designation);
  TerminateField(r.properName);
}
void TerminateTexts(DeepSkyRecord& r) {
  TerminateField(r.classText);
  TerminateField(r.name);
  TerminateField(r.secondName);
}
void TerminateTexts(ConstellationRecord& r) {
  TerminateField(r.name);
  TerminateField(r.latinName);
  TerminateField(r.genitive);
  TerminateField(r.abbreviation);
}
void TerminateTexts(BodyRecord& r) {
  TerminateField(r.name);
}
void TerminateTexts(JupiterMoonRecord& r) {
  TerminateField(r.name);
}
void TerminateTexts(CityRecord& r) {
  TerminateField(r.name);
}
void TerminateTexts(PlaceSettings& r) {
  TerminateField(r.name);
}
void TerminateTexts(MiscSettings& r) {
  TerminateField(r.objectSearch);
  TerminateField(r.constellationSearch);
  TerminateField(r.carried112);
}
void TerminateTexts(FontDescription& r) {
  TerminateField(r.faceName);
}

namespace {

// Values at record offsets inside the 26-byte type area (record offsets 12 to 37).
float TypeFloat(const DeepSkyRecord& r, int recordOffset) {
  // memcpy is used because typeData sits unaligned in the packed record. Subtracting 12 turns a
  // record offset into a typeData index, so offset 16 reads typeData[4] to [7].
  float v;
  std::memcpy(&v, r.typeData + (recordOffset - 12), sizeof v);
  return v;
}
int16_t TypeShort(const DeepSkyRecord& r, int recordOffset) {
  int16_t v;
  std::memcpy(&v, r.typeData + (recordOffset - 12), sizeof v);
  return v;
}

// The fields hold record offsets into the type area, and 0 marks a value the type lacks. An open
// cluster's two extents share offset 12, so both extents read the same float.
struct DeepSkyLayout {
  int16_t type;
  int extent1, extent2, distance, magnitude, magnitudeElse;  // 0: none
};
// Galaxies and radio sources (the Crab Nebula among them) keep a distance in bytes that their
// other values leave free.
constexpr DeepSkyLayout kDeepSkyLayouts[] = {
    {DeepSkyOpenCluster, 12, 12, 16, 24, 0},     {DeepSkyGlobularCluster, 20, 20, 24, 34, 32},
    {DeepSkyPlanetaryNebula, 12, 16, 20, 28, 0}, {DeepSkyDiffuseNebula, 12, 16, 20, 30, 0},
    {DeepSkyGalaxy, 12, 16, 24, 22, 20},         {DeepSkyRadioSource, 12, 16, 32, 0, 0},
};

// Searches the table linearly. A type code that is not listed, such as 0 or a mix of bits, gives
// nullptr, and each accessor then returns 0 or NoMagnitude.
const DeepSkyLayout* LayoutOf(int16_t type) {
  for (const auto& l : kDeepSkyLayouts)
    if (l.type == type) return &l;
  return nullptr;
}

// The cast is needed because 33314 lies outside the int16 range. Read as int16, the mark is 33314
// − 65536 = −32222, the same bits as NoMagnitude.
bool IsNoMagnitude(int16_t v) {
  return static_cast<uint16_t>(v) == NoMagnitudeMark;
}

}  // namespace

// which 0 reads extent1, and any other value reads extent2.
float DeepSkyExtent(const DeepSkyRecord& r, int which) {
  const DeepSkyLayout* l = LayoutOf(r.type);
  if (!l) return 0.0f;
  return TypeFloat(r, which == 0 ? l->extent1 : l->extent2);
}

float DeepSkyDistance(const DeepSkyRecord& r) {
  const DeepSkyLayout* l = LayoutOf(r.type);
  if (!l || l->distance == 0) return 0.0f;
  return TypeFloat(r, l->distance);
}

int16_t DeepSkyMagnitude(const DeepSkyRecord& r) {
  const DeepSkyLayout* l = LayoutOf(r.type);
  // Radio sources list no magnitude offset, so they always answer NoMagnitude.
  if (!l || l->magnitude == 0) return NoMagnitude;
  int16_t m = TypeShort(r, l->magnitude);
  // Falls back to the second offset: a globular cluster reads offset 34 and then 32, a galaxy 22
  // and then 20.
  if (IsNoMagnitude(m) && l->magnitudeElse != 0) m = TypeShort(r, l->magnitudeElse);
  return IsNoMagnitude(m) ? NoMagnitude : m;
}

void ResetJupiterMoons() {
  struct Moon {
    const char* name;
    double diameter, period, radius;
  };
  // Diameter and radius in kilometres, period in days.
  static constexpr Moon kMoons[JupiterMoonCount] = {{"Io", 3636, 1.769, 421800},
                                                    {"Europa", 3056, 3.551, 671400},
                                                    {"Ganymede", 5400, 7.155, 1071000},
                                                    {"Callisto", 4820, 16.689, 1884000}};
  for (int i = 0; i < JupiterMoonCount; ++i) {
    JupiterMoonRecord m{};
    SetField(m.name, kMoons[i].name);
    m.diameter = kMoons[i].diameter;
    m.period = kMoons[i].period;
    m.orbitRadius = kMoons[i].radius;
    m.parent = BodyJupiter;
    // Numbered 1 to 4 in the order of kMoons.
    m.number = static_cast<int16_t>(i + 1);
    // NoValueMark marks the moon as not yet placed on the screen.
    m.screenX = NoValueMark;
    m.screenY = NoValueMark;
    JupiterMoons[i] = m;
  }
}

void ResetTrajectoryGroups() {
  for (auto& g : TrajectoryTable.groups) {
    g = TrajectoryGroup{};
    g.settings[1] = 1;
    g.bodyIndex = 9;
    g.spanDays = 366;
    g.step = 30;
  }
  // With groupCount 0 no group is in use, though every group holds its start values.
  TrajectoryTable.groupCount = 0;
}

// Unlike ResetJupiterMoons and ResetTrajectoryGroups, this leaves the moon records and trajectory
// groups all zero; the settings blocks stay zero until SetStateBlockDefaults runs.
void ResetGlobalState() {
  StarTable.Free();
  DeepSkyTable.Free();
  ZStarTable.Free();
  ConstellationTable.Free();
  // The figure flag and the label arrays belong to the derived table type, so the base Free leaves
  // them untouched; they are cleared here by hand.
  ConstellationTable.figuresValid = 0;
  std::fill(std::begin(ConstellationTable.catalogueLabelRa),
            std::end(ConstellationTable.catalogueLabelRa), 0.0);
  std::fill(std::begin(ConstellationTable.catalogueLabelDec),
            std::end(ConstellationTable.catalogueLabelDec), 0.0);
  BodyTable.Free();
  CityTable.Free();
  EarthOutline.Free();
  HorizonTable.fill(0.0);
  TrajectoryTable.Free();
  // TrajectoryTable.Free releases only the points, because the groups live in the derived type.
  for (auto& g : TrajectoryTable.groups) g = TrajectoryGroup{};
  TrajectoryTable.groupCount = 0;
  for (auto& m : JupiterMoons) m = JupiterMoonRecord{};
  CurrentChart = ChartSettings{};
  StoredChart = ChartSettings{};
  ObserverPlace = PlaceSettings{};
  CurrentTime = TimeSettings{};
  CurrentDisplayOptions = DisplayOptions{};
  CurrentMiscSettings = MiscSettings{};
  InstallValues = InstallSettings{};
  CurrentRunState = RunState{};
  Recompute = RecomputeFlags{};
  for (auto& f : FontSlots) f = FontSlot{};
  MarkedPoint = MarkedPointType{};
}

// Leaves the tables, StoredChart, InstallValues, RunState and the fonts as they are.
void SetStateBlockDefaults() {
  CurrentChart = ChartSettings::Defaults();
  ObserverPlace = PlaceSettings::Defaults();
  CurrentTime = TimeSettings::Defaults();
  CurrentDisplayOptions = DisplayOptions::Defaults();
  CurrentMiscSettings = MiscSettings::Defaults();
  // Any nonzero identification value becomes 1.
  CurrentMiscSettings.useIdentification = InstallValues.identification ? 1 : 0;
}

}  // namespace noctar
