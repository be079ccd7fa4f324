// The sky atlas's records, tables, marker values and global state blocks.
//
// Every record and state block below is at the same time a file layout: the catalogue data
// file and the settings files hold them byte for byte (little-endian, no padding beyond what
// is listed). The structures are therefore packed, every size and every offset that a file
// relies on is checked at compile time, and data move between files and records only with
// memcpy (ReadRecord/WriteRecord), never by casting a byte pointer.
//
// Fields of packed structures must not be bound to references or pointers: many of them are not
// aligned. The compiler refuses non-const references; a const reference (std::max, std::clamp,
// EXPECT_EQ) compiles but is misaligned, which the sanitizer build reports. Pass such a field as
// a value: a local copy, or +rec.field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace noctar {

// ---------------------------------------------------------------------------------------------
// Marker values

constexpr int32_t NoValueMark = -4711;  // no position, not drawn, not set (16-bit: 0xED99)
constexpr int32_t NotComputedMark = static_cast<int32_t>(0xFD312561u);  // in a Julian-day stamp
constexpr uint16_t NoMagnitudeMark = 33314;  // deep-sky magnitude field: no magnitude
constexpr int16_t NoMagnitude = -32222;      // what accessors answer for "no magnitude"
constexpr double NoMagnitudeValue = -32.222;
constexpr uint32_t FigureEndMark = 0x20000000u;    // ends a constellation's star list
constexpr uint32_t FigureNewStroke = 0x40000000u;  // lift the pen before this star
constexpr int16_t OutlinePenUp = 31000;            // Earth-outline latitude: end of a polyline
constexpr int16_t OutlineEnd = 32000;              // Earth-outline latitude: end of the list

// Every object is addressed as a kind and an index into the kind's table.
enum class ObjectKind : int16_t {
  Star = 1,
  DeepSky = 2,
  ZStar = 3,
  Constellation = 4,
  Body = 5,
  City = 6,
  TrajectoryPoint = 7,
  JupiterMoon = 8,
};

// Built-in bodies of BodyTable; the data file's bodies follow from FirstFileBody on.
enum BodyIndex : int32_t {
  BodySun = 0,
  BodyMercury = 1,
  BodyVenus = 2,
  BodyEarth = 3,
  BodyMars = 4,
  BodyJupiter = 5,
  BodySaturn = 6,
  BodyUranus = 7,
  BodyNeptune = 8,
  BodyPluto = 9,
  BodyMoon = 10,
  BodyShadow = 11,
  BodyComet = 12,
};
constexpr int32_t BuiltInBodyCount = 13;
constexpr int32_t FirstFileBody = 13;
constexpr int32_t ConstellationCount = 88;
constexpr int32_t FigureLength = 50;
constexpr int32_t TrajectoryGroupCount = 10;
constexpr int32_t JupiterMoonCount = 4;
constexpr int32_t HorizonPoints = 360;

// Deep-sky type codes (one bit each, as in the display options' type mask).
enum DeepSkyType : int16_t {
  DeepSkyOpenCluster = 1,
  DeepSkyGlobularCluster = 2,
  DeepSkyPlanetaryNebula = 4,
  DeepSkyDiffuseNebula = 8,
  DeepSkyGalaxy = 16,
  DeepSkyRadioSource = 32,
};

// Record flag bits.
namespace star_flags {
constexpr uint32_t Variable = 0x01;
constexpr uint32_t Double = 0x02;
constexpr uint32_t InsideChart = 0x04;
constexpr uint32_t Drawn = 0x08;
constexpr uint32_t PassesFilters = 0x10;
constexpr uint32_t Label = 0x20;
}  // namespace star_flags

namespace deepsky_flags {
constexpr uint32_t CatalogueMark = 0x01;
constexpr uint32_t TrueExtent = 0x02;
constexpr uint32_t InsideChart = 0x04;
constexpr uint32_t Drawn = 0x08;
constexpr uint32_t PassesFilters = 0x10;
constexpr uint32_t Label = 0x20;
}  // namespace deepsky_flags

namespace zstar_flags {
constexpr uint16_t InsideChart = 0x01;
constexpr uint16_t Drawn = 0x02;
constexpr uint16_t PassesFilters = 0x04;
constexpr uint16_t Label = 0x08;
}  // namespace zstar_flags

namespace constellation_flags {
constexpr uint32_t FigureDefined = 0x01;
constexpr uint32_t FigureShown = 0x02;
constexpr uint32_t StarOnChart = 0x04;
constexpr uint32_t FigureDrawn = 0x08;
constexpr uint32_t Label = 0x10;
}  // namespace constellation_flags

namespace body_flags {
constexpr uint32_t DrawnAtSize = 0x01;
constexpr uint32_t InsideChart = 0x02;
constexpr uint32_t Drawn = 0x04;
constexpr uint32_t ShownThisPass = 0x08;
constexpr uint32_t PassesFilters = 0x10;
constexpr uint32_t Label = 0x20;
constexpr uint32_t Shown = 0x40;
constexpr uint32_t ShowMoons = 0x400;
constexpr uint32_t HelioDone = 0x800;
constexpr uint32_t GeoDone = 0x1000;
constexpr uint32_t ApparentDone = 0x2000;
constexpr uint32_t HorizontalDone = 0x4000;
}  // namespace body_flags

namespace moon_flags {
constexpr uint32_t SizeValid = 0x01;
constexpr uint32_t InsideChart = 0x02;
constexpr uint32_t Drawn = 0x04;
constexpr uint32_t Label = 0x20;
constexpr uint32_t Shown = 0x40;
constexpr uint32_t InFront = 0x80;
}  // namespace moon_flags

namespace trajectory_flags {
constexpr uint32_t Drawn = 0x02;
constexpr uint32_t Label = 0x04;
}  // namespace trajectory_flags

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// Catalogue records

// One main-catalogue star, 128 bytes.
struct StarRecord {
  char spectralClass[16];  // "dG2"; '+' or '/' joins the classes of components
  char designation[20];    // '@' followed by a letter codes a Greek letter
  char properName[28];
  double currentRa;   // hours, or longitude / 15 in the ecliptic and galactic systems
  double currentDec;  // degrees
  float catalogueRa;  // hours, catalogue equinox
  float catalogueDec;
  float distance;     // parsecs; 0 or less: unknown
  float separation;   // of a double star
  float extraValue;   // carried, not read
  int32_t zstarLink;  // index into ZStarTable, -1 none
  uint32_t drawnColour;
  uint32_t flags;  // star_flags
  int32_t screenX;
  int32_t screenY;
  int16_t magnitude;      // thousandths
  int16_t constellation;  // 0 to 87, -1 none
  int16_t spectralCode;   // O/W 0, B 10, ... plus subclass digit; -1 unknown
  uint8_t unused126[2];
};

// One deep-sky object, 128 bytes.
struct DeepSkyRecord {
  char classText[12];
  uint8_t typeData[26];  // record offsets 12 to 37, meaning depends on the type code
  int16_t type;          // DeepSkyType
  char name[12];
  char secondName[28];
  double currentRa;
  double currentDec;
  float catalogueRa;
  float catalogueDec;
  uint32_t drawnColour;
  uint32_t flags;  // deepsky_flags
  int32_t screenX;
  int32_t screenY;
  int32_t extentX;  // drawn symbol extent, pixels
  int32_t extentY;
};

// One star of the additional catalogue, 32 bytes; the table is sorted by catalogueRa.
struct ZStarRecord {
  float catalogueRa;
  float catalogueDec;
  float currentRa;
  float currentDec;
  int32_t starLink;  // index into StarTable, -1 none
  uint32_t drawnColour;
  uint16_t flags;  // zstar_flags
  int16_t magnitude;
  int16_t screenX;
  int16_t screenY;
};

// One constellation, 370 bytes; always 88 of them.
struct ConstellationRecord {
  uint32_t figure[FigureLength];  // star indices, FigureNewStroke bit, FigureEndMark ends
  char name[32];                  // common (French) name
  char latinName[32];
  char genitive[32];
  char abbreviation[4];
  double labelRa;
  double labelDec;
  uint32_t flags;         // constellation_flags
  int32_t labelPoint[4];  // left x, right x, left y, right y
  int32_t labelRect[8];   // left rect l/r x, right rect l/r x, left rect t/b y, right rect t/b y
  int16_t labelState;     // 1 not defined ... 5 all on the chart
};

// One solar-system body, 512 bytes.
struct BodyRecord {
  char name[40];
  double semiMajorAxis;       // AU, elliptic orbits
  double perihelionDistance;  // AU, parabolic and hyperbolic orbits
  double eccentricity;
  double inclination;         // degrees
  double node;                // longitude of the ascending node
  double perihelionArgument;  // for the Earth the longitude of perihelion
  double meanAnomaly;         // at the element epoch
  double magnitudeH;          // minor-planet law
  double magnitudeH0;         // comet law
  double slopeG;
  double slopeK;
  double diameter;       // km
  double axisRatio;      // polar to equatorial
  double epochFraction;  // day fraction (from noon) of the element epoch
  double geoRa;          // chart system
  double geoDec;
  double apparentRa;  // topocentric when that option is on, chart system
  double apparentDec;
  double helioLongitude;  // ecliptic, degrees
  double helioLatitude;
  double helioDistance;  // AU
  double helioXyz[3];    // ecliptic rectangular, AU
  double geoLongitude;   // ecliptic, degrees
  double geoLatitude;
  double observerDistance;  // AU
  double geoDistance;       // AU
  double apparentDiameter;  // arcseconds (shadow: umbra)
  double penumbraDiameter;  // shadow only
  double phaseAngle;        // signed, positive east of the Sun
  uint8_t unwritten288[8];
  double ringTilt;  // Saturn only
  double azimuth;   // 0 south, 90 west
  double altitude;
  int32_t epochDay;  // Julian day number of the element epoch
  uint32_t colour;   // RGB
  uint8_t drawData328[4];
  uint32_t flags;  // body_flags
  int32_t screenX;
  int32_t screenY;
  int32_t drawnRadius[2];
  uint8_t drawData352[72];
  int16_t magnitude;    // thousandths
  int16_t orbitKind;    // 1 elliptic, 2 parabolic, other hyperbolic
  int16_t bodyClass;    // 1 Sun/Moon/shadow, 2 planet, 3 minor planet, 4 comet
  double equatorialRa;  // apparent, always equatorial
  double equatorialDec;
  double meridianI;            // Jupiter, System I
  double meridianII;           // Jupiter, System II
  double positionInclination;  // elements used for the position
  double positionNode;
  double positionPerihelionArgument;
  uint8_t unread486[26];
};

// One of Jupiter's four large moons, 238 bytes.
struct JupiterMoonRecord {
  char name[32];
  double diameter;     // km
  double period;       // days
  double orbitRadius;  // km
  double geoRa;        // copies of the parent's positions
  double geoDec;
  double apparentRa;
  double apparentDec;
  double helioLongitude;
  double helioLatitude;
  double helioDistance;  // parent's less the moon's offset
  uint8_t unused112[24];
  double geoLongitude;
  double geoLatitude;
  double observerDistance;
  double geoDistance;
  double apparentDiameter;
  double phaseAngle;
  uint8_t unused184[24];
  int32_t parent;  // 5
  uint8_t unread212[4];
  int32_t screenX;
  int32_t screenY;
  int32_t drawnSize;  // pixels, valid with moon_flags::SizeValid
  uint32_t flags;     // moon_flags
  int16_t number;     // 1 to 4
  uint8_t unread234[2];
  int16_t magnitude;
};

// One city, 64 bytes.
struct CityRecord {
  char name[40];
  double latitude;   // north positive
  double longitude;  // east positive
  double timeZone;   // hours ahead of UT; |value| >= 12.5: unknown
};

// One point of the Earth outline, 16 bytes.
struct EarthOutlinePoint {
  float sinLatitude;  // cached for drawing
  float cosLatitude;
  int16_t latitude;   // hundredths of a degree; OutlinePenUp, OutlineEnd
  int16_t longitude;  // hundredths, east positive
  int16_t screenX;
  int16_t screenY;
};

// One point of a planet trajectory, 32 bytes.
struct TrajectoryPoint {
  double ra;
  double dec;
  uint8_t unread16[8];
  int16_t screenX;
  int16_t screenY;
  uint32_t flags;  // trajectory_flags
};

// One group of trajectory points, 148 bytes.
struct TrajectoryGroup {
  uint16_t settings[4];  // 0, 1, 0, 0
  uint8_t unread8[12];
  int32_t bodyIndex;  // 9
  int32_t spanDays;   // 366
  uint8_t unread28[24];
  int32_t step;  // 30
  int32_t firstPoint;
  int32_t lastPoint;
  int32_t precessedDay;
  uint8_t unread68[80];
};

// ---------------------------------------------------------------------------------------------
// Global state blocks (the payload of a settings file)

enum ViewKind : uint16_t { ViewSky = 1, ViewSolarSystem = 2, ViewEarth = 4 };
enum ChartKind : uint16_t {
  ChartOverview = 1,
  ChartSection = 2,
  ChartSurroundings = 3,
  ChartPolar = 4,
  ChartVisibleSky = 5,
  ChartDirection = 6,
  ChartGnomonic = 7,
  ChartGnomonicHorizon = 8,
};
enum CoordinateSystem : uint16_t { CoordEquatorial = 1, CoordEcliptic = 2, CoordGalactic = 3 };
// How an entered date and time are read; any other value: universal time.
enum TimeMode : uint16_t {
  TimeLocalMean = 1,
  TimeZone = 3,
  TimeStoredJulianDay = 4,
  TimeComputerClock = 5,
};

// Display flags of ChartSettings::displayFlags.
namespace chart_flags {
constexpr uint32_t DaySky = 0x8;
constexpr uint32_t EarthFlatMap = 0x4000;
constexpr uint32_t EarthNightShade = 0x8000;
constexpr uint32_t MarkedPointInUse = 0x40000;
constexpr uint32_t HorizonSilhouette = 0x80000;
constexpr uint32_t CameraField = 0x100000;
constexpr uint32_t KeepBrighterStars = 0x200000;
constexpr uint32_t MirrorHorizontal = 0x400000;
constexpr uint32_t MirrorVertical = 0x800000;
constexpr uint32_t Legend = 0x2000000;
constexpr uint32_t FillGround = 0x20000000;
constexpr uint32_t StartValue = 0x25023DB1u;
}  // namespace chart_flags

// The chart: what is shown and how, 342 bytes.
struct ChartSettings {
  uint16_t viewKind;  // ViewKind
  uint16_t chartKind;
  uint16_t coordinateSystem;
  uint16_t sectionDefined;
  uint16_t raReversed;  // RA at the left edge greater than at the right edge
  double raLeft;        // hours
  double raRight;
  double decTop;  // degrees
  double decBottom;
  double xScale;
  double yScale;
  int16_t polarNorth;  // chart kind 6: viewing direction in quarter turns
  double poleDec;      // chart kind 6: viewing azimuth
  double edgeDec;
  int32_t centreBody;       // body that a body-centred chart follows
  double sectionHeight[3];  // degrees, minutes, seconds
  uint16_t titleMode;       // 0 none, 1 on the chart, 2 caption bar
  uint16_t outline;
  uint16_t solarPart;  // 1 inner, 3 outer
  uint16_t solarBodies;
  uint16_t solarSwitch112;
  double solarExtent;  // AU
  double pixelsPerAu;
  double solarTilt;  // degrees
  double sinSolarTilt;
  double cosSolarTilt;
  uint16_t solarSwitch154;
  uint8_t carried156[16];
  int16_t globeBaseRadius;
  double earthZoom;
  double globeRadius;
  uint16_t cityMode;  // 0 none, 2 always, other: on the globe from cityZoom on
  double cityZoom;
  uint8_t carried200[8];
  int16_t limitingMagnitude;  // thousandths
  uint8_t carried210[50];
  double gnomonicRa;
  double gnomonicDec;
  double gnomonicField;  // degrees
  double gnomonicScale;
  uint8_t carried292[2];
  uint16_t legendCorner;  // 7 top left, 8 top right, 9 bottom left, other bottom right
  uint8_t carried296[38];
  uint32_t displayFlags;  // chart_flags
  uint32_t carriedFlags;

  static ChartSettings Defaults();
};

// The observer's place, 262 bytes.
struct PlaceSettings {
  double latitude;  // degrees, north positive
  double sinLatitude;
  double cosLatitude;
  double longitude;  // degrees, east positive
  double timeZone;   // hours ahead of UT, including the daylight-saving hour
  char name[50];
  uint16_t daylightSaving;
  uint8_t carried92[2];
  double latitudeDrift;  // per time-lapse frame
  double inverseWork[2];
  double observerVector[3];  // geocentric, AU
  double longitudeDrift;
  uint16_t dialogWritten150;
  uint8_t carried152[110];

  static PlaceSettings Defaults();
};

// The time, 322 bytes.
struct TimeSettings {
  int32_t julianDay;   // 10 to 9999990
  double dayFraction;  // UT, counted from noon
  uint8_t carried12[8];
  uint16_t enteredDay;
  uint16_t enteredMonth;
  int16_t enteredYear;
  double enteredHours;
  int32_t enteredJulianDay;
  double enteredFraction;
  uint8_t carried46[20];
  double deltaT;  // hours
  uint16_t deltaTFromPolynomial;
  double deltaTCoefficients[4];  // seconds
  double siderealTime;           // local, hours
  double obliquity;              // degrees
  double sinObliquity;
  double cosObliquity;
  double moonMeanLongitude;  // radians
  double moonMeanAnomaly;
  double moonNode;
  double sunMeanLongitude;
  double sunMeanAnomaly;
  uint16_t timeMode;     // TimeMode
  int16_t lapseStep[4];  // years, days, hours, minutes
  int32_t lapseStepDays;
  double lapseStepFraction;
  int16_t trailStep[4];
  int32_t trailStepDays;
  double trailStepFraction;
  uint16_t mouseTrailSpeed;
  uint16_t trailMarkMode;     // 0 none, 1 dots, 2 lines
  uint16_t trailTitleUpdate;  // update the window title during trails
  uint16_t trailDisplayBits;
  uint16_t trailEarthCentred;
  uint16_t dialogWritten232;
  uint16_t realTimeClock;
  uint16_t precessionOn;
  uint16_t precessToDate;
  int16_t equinoxYear;  // 0 in a settings file means 2000
  int32_t equinoxJulianDay;
  int32_t precessionTolerance;  // days
  uint8_t carried250[72];

  static TimeSettings Defaults();
};

// The display options, 210 bytes.
struct DisplayOptions {
  uint16_t starStyle;  // 1 to 5
  uint16_t discSizeFactor;
  uint16_t discSizeOffset;
  uint16_t biggerPoints;
  uint16_t markDoubles;
  uint16_t markVariables;
  int16_t limitingMagnitude;  // thousandths
  uint16_t classMode;
  uint16_t classOffset;
  uint16_t fixedFaintestClass;
  uint16_t fixedFaintestClassZ;
  uint16_t showStars;
  uint16_t deepSkyMask;  // one bit per DeepSkyType
  uint16_t showZStars;
  uint16_t figureSummary;
  uint16_t anyBodyShown;
  uint16_t objectPassSwitches[2];
  uint16_t deepSkyTrueExtent;
  uint16_t keepMarkedDeepSky;
  uint16_t deepSkyDrawing;
  uint16_t bodyDisplay[BuiltInBodyCount];  // 1 shown, 2 label, 4 moons
  uint16_t topocentric;
  uint16_t bodyPictureSet;
  uint16_t gridShown;
  uint16_t gridOptions[3];  // visible sky, direction view, exact border
  double gridSpacing;       // degrees
  uint16_t deepSkyColourMode;
  uint16_t gridLabelOptions[2];  // labels, fixed step
  uint16_t spectralFilter;
  uint16_t gnomonicSmoothness;
  uint16_t minSymbolSize;
  uint16_t minSymbolSize2;
  uint16_t solarSize;
  uint16_t carried104;
  uint8_t carried106[100];
  uint32_t deepSkyFlags;

  static DisplayOptions Defaults();
};

// Miscellaneous settings, 672 bytes.
struct MiscSettings {
  uint16_t carried0;
  uint16_t carried2;
  uint16_t highlight;
  uint16_t erase;
  uint16_t listSearchNames;
  uint16_t carried10;
  char objectSearch[50];
  char constellationSearch[50];
  char carried112[50];
  uint16_t toolbarShown;
  uint8_t carried164[14];
  uint16_t memoryBitmap;
  uint8_t carried180[16];
  uint16_t useIdentification;
  uint16_t greekSymbols;
  uint16_t starLabelOrder;  // 0 proper name first
  uint16_t bodyLabelForm;   // 0 phrase with the class
  uint8_t carried204[60];
  int16_t toolbarLeft;
  int16_t toolbarTop;
  uint16_t lapseFrames;
  uint16_t infoIndexOption;
  uint8_t carried272[24];
  uint16_t constellationNameForm;  // 1 French, 2 Latin, other abbreviation
  uint8_t carried298[54];
  uint16_t listNearObjects;
  int32_t fieldCircles[3];  // arcseconds
  uint16_t statusLine;
  uint16_t progressCursor;
  uint16_t labelOption;
  int32_t cameraField[3];  // focal length, film width, film height (micrometres)
  uint16_t startDate[3];   // kept for the file layout: the program reads no start date
  uint16_t deepSkyNameOption;
  int16_t windowPlacement[4];  // left, top, width, height
  uint8_t carried400[268];
  uint32_t labelOptions;

  static MiscSettings Defaults();
};

// 32-bit Windows font description (not a file layout: files hold the 16-bit form).
struct FontDescription {
  int32_t height;
  int32_t width;
  int32_t escapement;
  int32_t orientation;
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strikeOut;
  uint8_t charSet;
  uint8_t outPrecision;
  uint8_t clipPrecision;
  uint8_t quality;
  uint8_t pitchAndFamily;
  char faceName[32];
};

// Font-dialog description, kept and not used.
struct FontDialogDescription {
  uint32_t structSize;
  uint32_t owner;
  uint32_t deviceContext;
  uint32_t fontDescription;
  int32_t pointSize;
  uint32_t flags;
  uint32_t colour;
  uint32_t customData;
  uint32_t hook;
  uint32_t templateName;
  uint32_t instance;
  uint32_t styleText;
  uint16_t fontType;
  uint16_t padding;
  int32_t sizeMin;
  int32_t sizeMax;
};

#pragma pack(pop)

// Reading and writing records as bytes. A short span is a caller error; callers check sizes.
template <class Record>
inline void ReadRecord(const void* bytes, Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::memcpy(&record, bytes, sizeof(Record));
}
template <class Record>
inline void WriteRecord(const Record& record, void* bytes) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::memcpy(bytes, &record, sizeof(Record));
}

// Copies text into a fixed field, always terminated inside it (cut when too long).
template <size_t N>
inline void SetField(char (&field)[N], const std::string& text) {
  size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}
// Forces a termination inside a field read from a file.
template <size_t N>
inline void TerminateField(char (&field)[N]) {
  field[N - 1] = '\0';
}
// The text of a field, never reading past it.
template <size_t N>
inline std::string FieldText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return std::string(field, n);
}

// Terminates every text field of a record read from a file.
void TerminateTexts(StarRecord& r);
void TerminateTexts(DeepSkyRecord& r);
void TerminateTexts(ConstellationRecord& r);
void TerminateTexts(BodyRecord& r);
void TerminateTexts(JupiterMoonRecord& r);
void TerminateTexts(CityRecord& r);
void TerminateTexts(PlaceSettings& r);
void TerminateTexts(MiscSettings& r);
void TerminateTexts(FontDescription& r);

// Type-dependent values of a deep-sky record (0 where the type has none).
float DeepSkyExtent(const DeepSkyRecord& r, int which);  // which 0 or 1
float DeepSkyDistance(const DeepSkyRecord& r);
int16_t DeepSkyMagnitude(const DeepSkyRecord& r);  // NoMagnitude when none

// ---------------------------------------------------------------------------------------------
// Tables

// A fixed-size array allocated once at start-up; count <= capacity.
template <class Record>
struct RecordTable {
  std::vector<Record> records;
  int32_t count = 0;
  int32_t capacity = 0;

  // Allocates capacity + extraSlots zeroed slots; false when the memory is not there.
  bool Allocate(int32_t newCapacity, int32_t extraSlots = 0) {
    if (newCapacity < 0 || extraSlots < 0) return false;
    try {
      records.assign(static_cast<size_t>(newCapacity) + static_cast<size_t>(extraSlots), Record{});
    } catch (...) {
      records.clear();
      capacity = count = 0;
      return false;
    }
    capacity = newCapacity;
    count = 0;
    return true;
  }
  void Free() {
    std::vector<Record>().swap(records);
    count = capacity = 0;
  }
  // Index is checked by the caller against count (or the extra slots).
  Record& operator[](size_t i) { return records[i]; }
  const Record& operator[](size_t i) const { return records[i]; }
  bool IsValidIndex(int64_t i) const { return i >= 0 && i < count; }
  int32_t SlotCount() const { return static_cast<int32_t>(records.size()); }
};

struct ConstellationTableType : RecordTable<ConstellationRecord> {
  uint16_t figuresValid = 0;  // cleared when the figures are absent or inconsistent
  // Each constellation's label point as the data file gives it (inside the constellation), in
  // the star catalogue's equinox. The records' label position is this point in the chart's
  // equinox and system, set with the stars' current coordinates.
  double catalogueLabelRa[ConstellationCount] = {};
  double catalogueLabelDec[ConstellationCount] = {};
};

struct TrajectoryTableType : RecordTable<TrajectoryPoint> {
  TrajectoryGroup groups[TrajectoryGroupCount] = {};
  int32_t groupCount = 0;
};

extern RecordTable<StarRecord> StarTable;  // one extra slot at index capacity: the Sun
extern RecordTable<DeepSkyRecord> DeepSkyTable;
extern RecordTable<ZStarRecord> ZStarTable;
extern ConstellationTableType ConstellationTable;
extern RecordTable<BodyRecord> BodyTable;
extern RecordTable<CityRecord> CityTable;
extern RecordTable<EarthOutlinePoint> EarthOutline;
extern std::array<double, HorizonPoints> HorizonTable;
extern TrajectoryTableType TrajectoryTable;
extern JupiterMoonRecord JupiterMoons[JupiterMoonCount];

// Index of the Sun's star entry (equal to the star capacity).
inline int32_t SunStarIndex() {
  return StarTable.capacity;
}

// Fills the four moon records with their names, sizes, periods, radii and parent.
void ResetJupiterMoons();
// Ten trajectory groups with their start values, group count 0.
void ResetTrajectoryGroups();

// ---------------------------------------------------------------------------------------------
// Installation values, run flags, recompute flags, fonts

struct InstallSettings {
  int32_t starCapacity = 613;
  int32_t deepSkyCapacity = 1057;
  int32_t zstarCapacity = 15398;
  int32_t constellationCount = 88;
  int32_t fileBodyCapacity = 57;                 // PLANETES=: bodies of the data file
  int64_t bodyCapacity = 57 + BuiltInBodyCount;  // set by AdjustInstallCapacities
  uint16_t fileBodiesWanted = 1;
  int32_t cityCapacity = 590;
  int32_t outlineCapacity = 573;
  int32_t trajectoryCapacity = 5000;
  // File names of the installation file, checked and kept.
  std::string starFile = "ETOILES.613";
  std::string deepSkyFile = "NEBULEUS";
  std::string zstarFile = "Z-ETOILE";
  std::string constellationFile = "CONSTELL.613";
  std::string bodyFile = "PLANETES";
  std::string cityFile = "VILLES";
  std::string outlineFile = "TERRE.LIN";
  std::string horizonFile = "TEST.HOR";
  std::string textFolder = "INFOS\\";
  std::string pictureFolders = "INFOS\\";  // prefixes separated by ';'
  std::string helpFolder = "AIDE\\";
  std::string dataFolder;
  std::string dataFile = "NOCTAR.DAT";
  std::string startSettingsFile = "START.EIN";
  int32_t starEquinoxYear = 1950;
  int32_t deepSkyEquinoxYear = 1950;
  int32_t zstarEquinoxYear = 1950;
  int32_t bodyEquinoxYear = 1950;
  int32_t starEquinox = 0;  // Julian day numbers of 1 January of the years, 0.6 h
  int32_t deepSkyEquinox = 0;
  int32_t zstarEquinox = 0;
  int32_t bodyEquinox = 0;
  uint16_t identification = 1;
  std::string portText = "COM2:9600,n,8,1";
};

struct RunState {
  uint16_t initialised = 0;
  uint16_t busy = 0;
  uint16_t timeLapseRunning = 0;
  uint32_t trailMode = 0;  // 0 off, 1 and 2 the states of a trail run
  uint16_t panMode = 0;
  uint16_t timeLapseStopRequest = 0;
  uint16_t trailStopRequest = 0;
  uint16_t painting = 0;
  uint16_t repaintPending = 0;
  uint16_t markedPointSet = 0;
  uint16_t chartClipOn = 0;
};

// What the next object pass must recompute.
struct RecomputeFlags {
  uint16_t classifyStars = 0;
  uint16_t classifyDeepSky = 0;
  uint16_t classifyZStars = 0;
  uint16_t classifyBodies = 0;
  uint16_t projectStars = 0;
  uint16_t projectDeepSky = 0;
  uint16_t projectZStars = 0;
  uint16_t projectBodies = 0;
  uint16_t projectFiguresByStars = 0;
  uint16_t projectFiguresByZStars = 0;
  uint16_t projectChart = 0;  // never cleared once raised

  void RaiseClassifyFlags() {
    classifyStars = classifyDeepSky = classifyZStars = classifyBodies = 1;
  }
  void RaiseProjectFlags() {
    projectStars = projectDeepSky = projectZStars = projectBodies = 1;
    projectFiguresByStars = projectFiguresByZStars = projectChart = 1;
  }
};

constexpr int FontSlotCount = 11;
// One font setting; slots 1 to 11 are at indices 0 to 10 of FontSlots.
struct FontSlot {
  FontDescription description{};
  FontDialogDescription dialog{};
  void* font = nullptr;  // created by the window
};
// Slot numbers (1-based, as in the settings file).
enum FontSlotNumber : int {
  FontConstellationLabels = 1,
  FontStarLabels = 2,
  FontBodyLabels = 3,
  FontDeepSkyLabels = 4,
  FontTrajectoryLabels = 5,
  FontEarthMap = 6,
  FontSkyChartTexts = 7,
  FontChartTexts = 8,
  FontSolarSystem = 9,
  FontCaptionBar = 10,
  FontGridLabels = 11,
};

// ---------------------------------------------------------------------------------------------
// The global state

extern ChartSettings CurrentChart;
extern ChartSettings StoredChart;  // filled by a settings file, used by nothing
extern PlaceSettings ObserverPlace;
extern TimeSettings CurrentTime;
extern DisplayOptions CurrentDisplayOptions;
extern MiscSettings CurrentMiscSettings;
extern InstallSettings InstallValues;
extern RunState CurrentRunState;
extern RecomputeFlags Recompute;
extern FontSlot FontSlots[FontSlotCount];

// The point marked with Shift and a click, in the chart's coordinate system (right ascension or
// longitude / 15 in hours, declination or latitude in degrees).
struct MarkedPointType {
  double ra = 0.0;
  double dec = 0.0;
  uint16_t set = 0;
};
extern MarkedPointType MarkedPoint;

// Clears every global block and frees the tables (the entry routine's reset).
void ResetGlobalState();
// Sets the five state blocks to their start values (the identification switch follows the
// installation values).
void SetStateBlockDefaults();

// ---------------------------------------------------------------------------------------------
// Layout checks: every size and every offset that a file relies on.

#define NOCTAR_CHECK_OFFSET(T, field, off) \
  static_assert(offsetof(T, field) == (off), #T "." #field " must lie at " #off)

static_assert(sizeof(StarRecord) == 128);
NOCTAR_CHECK_OFFSET(StarRecord, designation, 16);
NOCTAR_CHECK_OFFSET(StarRecord, properName, 36);
NOCTAR_CHECK_OFFSET(StarRecord, currentRa, 64);
NOCTAR_CHECK_OFFSET(StarRecord, catalogueRa, 80);
NOCTAR_CHECK_OFFSET(StarRecord, distance, 88);
NOCTAR_CHECK_OFFSET(StarRecord, extraValue, 96);
NOCTAR_CHECK_OFFSET(StarRecord, zstarLink, 100);
NOCTAR_CHECK_OFFSET(StarRecord, flags, 108);
NOCTAR_CHECK_OFFSET(StarRecord, screenX, 112);
NOCTAR_CHECK_OFFSET(StarRecord, magnitude, 120);
NOCTAR_CHECK_OFFSET(StarRecord, constellation, 122);
NOCTAR_CHECK_OFFSET(StarRecord, spectralCode, 124);

static_assert(sizeof(DeepSkyRecord) == 128);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, typeData, 12);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, type, 38);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, name, 40);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, secondName, 52);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, currentRa, 80);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, catalogueRa, 96);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, drawnColour, 104);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, flags, 108);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, screenX, 112);
NOCTAR_CHECK_OFFSET(DeepSkyRecord, extentX, 120);

static_assert(sizeof(ZStarRecord) == 32);
NOCTAR_CHECK_OFFSET(ZStarRecord, currentRa, 8);
NOCTAR_CHECK_OFFSET(ZStarRecord, starLink, 16);
NOCTAR_CHECK_OFFSET(ZStarRecord, flags, 24);
NOCTAR_CHECK_OFFSET(ZStarRecord, magnitude, 26);
NOCTAR_CHECK_OFFSET(ZStarRecord, screenX, 28);

static_assert(sizeof(ConstellationRecord) == 370);
NOCTAR_CHECK_OFFSET(ConstellationRecord, name, 200);
NOCTAR_CHECK_OFFSET(ConstellationRecord, latinName, 232);
NOCTAR_CHECK_OFFSET(ConstellationRecord, genitive, 264);
NOCTAR_CHECK_OFFSET(ConstellationRecord, abbreviation, 296);
NOCTAR_CHECK_OFFSET(ConstellationRecord, labelRa, 300);
NOCTAR_CHECK_OFFSET(ConstellationRecord, labelDec, 308);
NOCTAR_CHECK_OFFSET(ConstellationRecord, flags, 316);
NOCTAR_CHECK_OFFSET(ConstellationRecord, labelPoint, 320);
NOCTAR_CHECK_OFFSET(ConstellationRecord, labelRect, 336);
NOCTAR_CHECK_OFFSET(ConstellationRecord, labelState, 368);

static_assert(sizeof(BodyRecord) == 512);
NOCTAR_CHECK_OFFSET(BodyRecord, semiMajorAxis, 40);
NOCTAR_CHECK_OFFSET(BodyRecord, meanAnomaly, 88);
NOCTAR_CHECK_OFFSET(BodyRecord, diameter, 128);
NOCTAR_CHECK_OFFSET(BodyRecord, epochFraction, 144);
NOCTAR_CHECK_OFFSET(BodyRecord, geoRa, 152);
NOCTAR_CHECK_OFFSET(BodyRecord, helioLongitude, 184);
NOCTAR_CHECK_OFFSET(BodyRecord, helioXyz, 208);
NOCTAR_CHECK_OFFSET(BodyRecord, geoLongitude, 232);
NOCTAR_CHECK_OFFSET(BodyRecord, apparentDiameter, 264);
NOCTAR_CHECK_OFFSET(BodyRecord, phaseAngle, 280);
NOCTAR_CHECK_OFFSET(BodyRecord, ringTilt, 296);
NOCTAR_CHECK_OFFSET(BodyRecord, azimuth, 304);
NOCTAR_CHECK_OFFSET(BodyRecord, epochDay, 320);
NOCTAR_CHECK_OFFSET(BodyRecord, colour, 324);
NOCTAR_CHECK_OFFSET(BodyRecord, flags, 332);
NOCTAR_CHECK_OFFSET(BodyRecord, screenX, 336);
NOCTAR_CHECK_OFFSET(BodyRecord, drawnRadius, 344);
NOCTAR_CHECK_OFFSET(BodyRecord, drawData352, 352);
NOCTAR_CHECK_OFFSET(BodyRecord, magnitude, 424);
NOCTAR_CHECK_OFFSET(BodyRecord, orbitKind, 426);
NOCTAR_CHECK_OFFSET(BodyRecord, bodyClass, 428);
NOCTAR_CHECK_OFFSET(BodyRecord, equatorialRa, 430);
NOCTAR_CHECK_OFFSET(BodyRecord, meridianI, 446);
NOCTAR_CHECK_OFFSET(BodyRecord, positionInclination, 462);
NOCTAR_CHECK_OFFSET(BodyRecord, positionPerihelionArgument, 478);
NOCTAR_CHECK_OFFSET(BodyRecord, unread486, 486);

static_assert(sizeof(JupiterMoonRecord) == 238);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, diameter, 32);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, geoRa, 56);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, helioDistance, 104);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, geoLongitude, 136);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, observerDistance, 152);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, apparentDiameter, 168);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, phaseAngle, 176);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, parent, 208);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, screenX, 216);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, drawnSize, 224);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, flags, 228);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, number, 232);
NOCTAR_CHECK_OFFSET(JupiterMoonRecord, magnitude, 236);

static_assert(sizeof(CityRecord) == 64);
NOCTAR_CHECK_OFFSET(CityRecord, latitude, 40);
NOCTAR_CHECK_OFFSET(CityRecord, timeZone, 56);

static_assert(sizeof(EarthOutlinePoint) == 16);
NOCTAR_CHECK_OFFSET(EarthOutlinePoint, latitude, 8);
NOCTAR_CHECK_OFFSET(EarthOutlinePoint, screenY, 14);

static_assert(sizeof(TrajectoryPoint) == 32);
NOCTAR_CHECK_OFFSET(TrajectoryPoint, screenX, 24);
NOCTAR_CHECK_OFFSET(TrajectoryPoint, flags, 28);

static_assert(sizeof(TrajectoryGroup) == 148);
NOCTAR_CHECK_OFFSET(TrajectoryGroup, bodyIndex, 20);
NOCTAR_CHECK_OFFSET(TrajectoryGroup, step, 52);
NOCTAR_CHECK_OFFSET(TrajectoryGroup, precessedDay, 64);

static_assert(sizeof(HorizonTable) == 2880);
static_assert(ConstellationCount * sizeof(ConstellationRecord) == 32560);

static_assert(sizeof(ChartSettings) == 342);
NOCTAR_CHECK_OFFSET(ChartSettings, raLeft, 10);
NOCTAR_CHECK_OFFSET(ChartSettings, xScale, 42);
NOCTAR_CHECK_OFFSET(ChartSettings, polarNorth, 58);
NOCTAR_CHECK_OFFSET(ChartSettings, poleDec, 60);
NOCTAR_CHECK_OFFSET(ChartSettings, centreBody, 76);
NOCTAR_CHECK_OFFSET(ChartSettings, sectionHeight, 80);
NOCTAR_CHECK_OFFSET(ChartSettings, titleMode, 104);
NOCTAR_CHECK_OFFSET(ChartSettings, solarExtent, 114);
NOCTAR_CHECK_OFFSET(ChartSettings, solarSwitch154, 154);
NOCTAR_CHECK_OFFSET(ChartSettings, globeBaseRadius, 172);
NOCTAR_CHECK_OFFSET(ChartSettings, cityMode, 190);
NOCTAR_CHECK_OFFSET(ChartSettings, limitingMagnitude, 208);
NOCTAR_CHECK_OFFSET(ChartSettings, gnomonicRa, 260);
NOCTAR_CHECK_OFFSET(ChartSettings, legendCorner, 294);
NOCTAR_CHECK_OFFSET(ChartSettings, displayFlags, 334);
NOCTAR_CHECK_OFFSET(ChartSettings, carriedFlags, 338);

static_assert(sizeof(PlaceSettings) == 262);
NOCTAR_CHECK_OFFSET(PlaceSettings, longitude, 24);
NOCTAR_CHECK_OFFSET(PlaceSettings, name, 40);
NOCTAR_CHECK_OFFSET(PlaceSettings, daylightSaving, 90);
NOCTAR_CHECK_OFFSET(PlaceSettings, latitudeDrift, 94);
NOCTAR_CHECK_OFFSET(PlaceSettings, inverseWork, 102);
NOCTAR_CHECK_OFFSET(PlaceSettings, observerVector, 118);
NOCTAR_CHECK_OFFSET(PlaceSettings, longitudeDrift, 142);
NOCTAR_CHECK_OFFSET(PlaceSettings, dialogWritten150, 150);

static_assert(sizeof(TimeSettings) == 322);
NOCTAR_CHECK_OFFSET(TimeSettings, dayFraction, 4);
NOCTAR_CHECK_OFFSET(TimeSettings, enteredDay, 20);
NOCTAR_CHECK_OFFSET(TimeSettings, enteredHours, 26);
NOCTAR_CHECK_OFFSET(TimeSettings, enteredJulianDay, 34);
NOCTAR_CHECK_OFFSET(TimeSettings, enteredFraction, 38);
NOCTAR_CHECK_OFFSET(TimeSettings, deltaT, 66);
NOCTAR_CHECK_OFFSET(TimeSettings, deltaTFromPolynomial, 74);
NOCTAR_CHECK_OFFSET(TimeSettings, deltaTCoefficients, 76);
NOCTAR_CHECK_OFFSET(TimeSettings, siderealTime, 108);
NOCTAR_CHECK_OFFSET(TimeSettings, obliquity, 116);
NOCTAR_CHECK_OFFSET(TimeSettings, moonMeanLongitude, 140);
NOCTAR_CHECK_OFFSET(TimeSettings, sunMeanAnomaly, 172);
NOCTAR_CHECK_OFFSET(TimeSettings, timeMode, 180);
NOCTAR_CHECK_OFFSET(TimeSettings, lapseStep, 182);
NOCTAR_CHECK_OFFSET(TimeSettings, lapseStepDays, 190);
NOCTAR_CHECK_OFFSET(TimeSettings, trailStep, 202);
NOCTAR_CHECK_OFFSET(TimeSettings, trailStepFraction, 214);
NOCTAR_CHECK_OFFSET(TimeSettings, trailDisplayBits, 228);
NOCTAR_CHECK_OFFSET(TimeSettings, realTimeClock, 234);
NOCTAR_CHECK_OFFSET(TimeSettings, precessionOn, 236);
NOCTAR_CHECK_OFFSET(TimeSettings, equinoxYear, 240);
NOCTAR_CHECK_OFFSET(TimeSettings, equinoxJulianDay, 242);
NOCTAR_CHECK_OFFSET(TimeSettings, precessionTolerance, 246);

static_assert(sizeof(DisplayOptions) == 210);
NOCTAR_CHECK_OFFSET(DisplayOptions, limitingMagnitude, 12);
NOCTAR_CHECK_OFFSET(DisplayOptions, showStars, 22);
NOCTAR_CHECK_OFFSET(DisplayOptions, deepSkyMask, 24);
NOCTAR_CHECK_OFFSET(DisplayOptions, objectPassSwitches, 32);
NOCTAR_CHECK_OFFSET(DisplayOptions, deepSkyTrueExtent, 36);
NOCTAR_CHECK_OFFSET(DisplayOptions, bodyDisplay, 42);
NOCTAR_CHECK_OFFSET(DisplayOptions, topocentric, 68);
NOCTAR_CHECK_OFFSET(DisplayOptions, gridOptions, 74);
NOCTAR_CHECK_OFFSET(DisplayOptions, gridSpacing, 80);
NOCTAR_CHECK_OFFSET(DisplayOptions, deepSkyColourMode, 88);
NOCTAR_CHECK_OFFSET(DisplayOptions, spectralFilter, 94);
NOCTAR_CHECK_OFFSET(DisplayOptions, solarSize, 102);
NOCTAR_CHECK_OFFSET(DisplayOptions, deepSkyFlags, 206);

static_assert(sizeof(MiscSettings) == 672);
NOCTAR_CHECK_OFFSET(MiscSettings, objectSearch, 12);
NOCTAR_CHECK_OFFSET(MiscSettings, constellationSearch, 62);
NOCTAR_CHECK_OFFSET(MiscSettings, toolbarShown, 162);
NOCTAR_CHECK_OFFSET(MiscSettings, memoryBitmap, 178);
NOCTAR_CHECK_OFFSET(MiscSettings, useIdentification, 196);
NOCTAR_CHECK_OFFSET(MiscSettings, bodyLabelForm, 202);
NOCTAR_CHECK_OFFSET(MiscSettings, toolbarLeft, 264);
NOCTAR_CHECK_OFFSET(MiscSettings, lapseFrames, 268);
NOCTAR_CHECK_OFFSET(MiscSettings, constellationNameForm, 296);
NOCTAR_CHECK_OFFSET(MiscSettings, listNearObjects, 352);
NOCTAR_CHECK_OFFSET(MiscSettings, fieldCircles, 354);
NOCTAR_CHECK_OFFSET(MiscSettings, statusLine, 366);
NOCTAR_CHECK_OFFSET(MiscSettings, cameraField, 372);
NOCTAR_CHECK_OFFSET(MiscSettings, startDate, 384);
NOCTAR_CHECK_OFFSET(MiscSettings, deepSkyNameOption, 390);
NOCTAR_CHECK_OFFSET(MiscSettings, windowPlacement, 392);
NOCTAR_CHECK_OFFSET(MiscSettings, labelOptions, 668);

static_assert(sizeof(FontDescription) == 60);
static_assert(sizeof(FontDialogDescription) == 60);

#undef NOCTAR_CHECK_OFFSET

}  // namespace noctar
