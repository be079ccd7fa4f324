/*
 * Reads the two binary file kinds the model loads: catalogue data and settings. Each file starts
 * with a FileHeader whose kind text, version and header size CheckFileHeader tests. Each also ends
 * with a copy of that header that must pass the same test, so a truncated or foreign file is
 * refused. The catalogue loader reads its tables in a fixed order, keeping as many records as each
 * table has room for and skipping the rest so the next block stays aligned. The settings loader
 * reads every block into working copies and checks their ranges, and only then applies them and
 * recomputes the time-dependent state.
 */
#include "skyatlas/model/data_files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/computer_clock.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/file_access.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/time_state.h"

namespace noctar {

// These kind texts are compared byte for byte, terminating zero included, with the start of a
// header.
const char CatalogueFileKind[] = "Vespera Windows komprimierte Daten\n\x1a";
const char SettingsFileKind[] = "Vespera Windows Einstellungen\n\x1a";

// Header fields sit at fixed byte offsets. memcpy reads and writes them without alignment or
// aliasing concerns, in the machine's byte order.
int32_t HeaderInt32(const FileHeader& h, int offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&h) + offset, sizeof v);
  return v;
}
int16_t HeaderInt16(const FileHeader& h, int offset) {
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&h) + offset, sizeof v);
  return v;
}
void SetHeaderInt32(FileHeader& h, int offset, int32_t value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&h) + offset, &value, sizeof value);
}
void SetHeaderInt16(FileHeader& h, int offset, int16_t value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&h) + offset, &value, sizeof value);
}

// The day number that DateToJulianDay gives for 1 January of the year; the day fraction it returns
// is dropped.
int32_t EquinoxDayOfYear(int32_t year) {
  int32_t day = 0;
  double fraction = 0;
  DateToJulianDay(1, 1, year, 0.6, day, fraction, 0);
  return day;
}

namespace {

// Closes the file when the owning File goes away, so every early return below closes it.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* OpenBinary(const std::string& name) {
  return OpenDataFile(name);
}

// Closes explicitly so that a failure can be reported.
bool CloseFile(File& f) {
  // Releasing first keeps the File from closing it a second time; an already empty File counts as
  // closed.
  std::FILE* raw = f.release();
  return raw == nullptr || std::fclose(raw) == 0;
}

// A zero byte count succeeds without touching the stream. Otherwise any short read, whether from
// end of file or an error, is failure.
bool ReadExactly(std::FILE* f, void* into, uint64_t bytes) {
  return bytes == 0 || std::fread(into, 1, bytes, f) == bytes;
}

// Length of the rest of the file from the current position, or -1.
int64_t Remaining(std::FILE* f) {
  // Seeks to the end and back, restoring the position; any failing tell or seek gives -1.
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (end < 0 || std::fseek(f, here, SEEK_SET) != 0) return -1;
  return static_cast<int64_t>(end) - here;
}

// fseek may move past the end without failing, so the bytes left are checked first and a skip
// beyond the end is reported as failure.
bool Skip(std::FILE* f, uint64_t bytes) {
  if (bytes == 0) return true;
  const int64_t left = Remaining(f);
  if (left < 0 || static_cast<uint64_t>(left) < bytes) return false;
  return std::fseek(f, static_cast<long>(bytes), SEEK_CUR) == 0;
}

uint16_t CheckHeaderOf(const std::string& name, const FileHeader& h, const char* kind,
                       int16_t version) {
  return CheckFileHeader(name, h, kind, h.version, version, h.headerSize, FileHeaderSize);
}

// Reads count records of which the first `keep` go into the table from index 0. The byte
// count is computed in 64 bits and checked against what the file still holds first.
template <class Record>
bool ReadCatalogue(std::FILE* f, RecordTable<Record>& table, int32_t count, int32_t offset,
                   int32_t keep) {
  // count times the record size is formed in 64 bits, so a large count cannot overflow. A file
  // shorter than the whole block fails before any read, leaving the table untouched. Callers must
  // keep 0 <= keep <= count and offset + keep within the records.
  const uint64_t total = static_cast<uint64_t>(count) * sizeof(Record);
  const int64_t left = Remaining(f);
  if (left < 0 || static_cast<uint64_t>(left) < total) return false;
  if (keep > 0 &&
      !ReadExactly(f, table.records.data() + offset, static_cast<uint64_t>(keep) * sizeof(Record)))
    return false;
  // The records beyond keep are skipped, so the stream ends at the start of the next block.
  return Skip(f, static_cast<uint64_t>(count - keep) * sizeof(Record));
}

// Precesses the catalogue coordinates of the first table.count records in place; the results are
// stored back as float.
void PrecessCatalogue(int32_t fromDay, int32_t toDay, auto& table) {
  TemporaryCursor cursor("CursorWartenPraezession");
  const Precession precession(fromDay, toDay);
  for (int32_t i = 0; i < table.count; ++i) {
    auto& r = table[static_cast<size_t>(i)];
    double ra = r.catalogueRa, dec = r.catalogueDec;
    precession.Apply(ra, dec);
    r.catalogueRa = static_cast<float>(ra);
    r.catalogueDec = static_cast<float>(dec);
  }
}

bool Within(double v, double low, double high) {
  return v >= low && v <= high;  // false for NaN
}

}  // namespace

// Shows one message and returns 0 on the first failed test, in this order: kind text, older
// version, newer version, header size. Returns 1 when all tests pass. A kind text longer than the
// header's field counts as defective.
uint16_t CheckFileHeader(const std::string& fileName, const FileHeader& header,
                         const char* expectedKind, int16_t versionFound, int16_t expectedVersion,
                         int32_t headerSizeFound, int32_t largestHeaderSize) {
  const size_t kindLength = std::strlen(expectedKind) + 1;
  if (kindLength > sizeof header.kind || std::memcmp(header.kind, expectedKind, kindLength) != 0) {
    ShowErrorMessage(ErrDefective, fileName);
    return 0;
  }
  if (versionFound < expectedVersion) {
    ShowErrorMessage(ErrVersion, fileName, versionFound, expectedVersion);
    return 0;
  }
  if (versionFound > expectedVersion) {
    ShowErrorMessage(ErrUnknownVersion, fileName, versionFound, expectedVersion);
    return 0;
  }
  if (headerSizeFound > largestHeaderSize) {
    ShowErrorMessage(ErrDefectiveSizes, fileName);
    return 0;
  }
  return 1;
}

uint16_t LoadCatalogueDataFile(bool reportMissing, const std::string& fileName) {
  // The disk cursor stays up until the function returns, on every path.
  TemporaryCursor disk("CursorDisk");
  File f(OpenBinary(fileName));
  // A missing file is reported only when the caller asks; the return is 0 either way.
  if (!f) {
    if (reportMissing) ShowErrorMessage(ErrOpen, fileName);
    return 0;
  }
  FileHeader h{};
  if (!ReadExactly(f.get(), &h, sizeof h)) {
    ShowErrorMessage(ErrRead, fileName);
    return 0;
  }
  if (!CheckHeaderOf(fileName, h, CatalogueFileKind, CatalogueFileVersion)) return 0;

  // Each pair holds a value read from the header and the value this program expects. Any mismatch
  // refuses the file and shows both columns in an information box.
  const int32_t sizes[7][2] = {{HeaderInt32(h, 132), 128}, {HeaderInt32(h, 136), 128},
                               {HeaderInt32(h, 140), 32},  {HeaderInt32(h, 144), 370},
                               {HeaderInt32(h, 148), 512}, {HeaderInt32(h, 152), 64},
                               {HeaderInt32(h, 178), 16}};
  bool sizesOk = true;
  for (const auto& s : sizes) sizesOk = sizesOk && s[0] == s[1];
  if (!sizesOk) {
    ShowErrorMessage(ErrDefectiveSizes, fileName);
    char text[512];
    std::snprintf(text, sizeof text,
                  "Diagnose (Header,Soll):\nsize stern: %ld,%ld\nsize nebel: %ld,%ld\n"
                  "size zstern: %ld,%ld\nsize sternbild: %ld,%ld\nsize planet: %ld,%ld\n"
                  "size stadt: %ld,%ld\nsize erdskizzpkt: %ld,%ld",
                  long(sizes[0][0]), long(sizes[0][1]), long(sizes[1][0]), long(sizes[1][1]),
                  long(sizes[2][0]), long(sizes[2][1]), long(sizes[3][0]), long(sizes[3][1]),
                  long(sizes[4][0]), long(sizes[4][1]), long(sizes[5][0]), long(sizes[5][1]),
                  long(sizes[6][0]), long(sizes[6][1]));
    ShowInfoBox(text);
    return 0;
  }
  // The constellation block is read with the built-in count, so the file must agree with it
  // exactly.
  const int32_t constellations = HeaderInt32(h, 120);
  if (constellations != ConstellationCount) {
    ShowErrorMessage(ErrConstellationCount, fileName, constellations);
    return 0;
  }
  const int32_t starCount = HeaderInt32(h, 108), deepSkyCount = HeaderInt32(h, 112);
  const int32_t zstarCount = HeaderInt32(h, 116), bodyCount = HeaderInt32(h, 124);
  const int32_t cityCount = HeaderInt32(h, 128), outlineCount = HeaderInt32(h, 174);
  // A negative count cannot be read past: the file is defective.
  if (starCount < 0 || deepSkyCount < 0 || zstarCount < 0 || bodyCount < 0 || cityCount < 0 ||
      outlineCount < 0) {
    ShowErrorMessage(ErrDefectiveSizes, fileName);
    return 0;
  }

  UpdateSkyState(ReasonEverything);
  auto readFailed = [&]() {
    ShowErrorMessage(ErrRead, fileName);
    return uint16_t{0};
  };
  // Stars, deep-sky objects and additional stars, each precessed to the installation file's
  // equinox when stored for another.
  auto loadStarLike = [&](auto& table, int32_t count, int32_t fileEquinox, int32_t wantedEquinox) {
    // Example: 5000 records in the file and room for 3000 keep 3000 and skip 2000, and table.count
    // counts only those kept. A count of 0 leaves the table as it was.
    if (count <= 0) return true;
    const int32_t keep = std::min(count, table.capacity);
    if (!ReadCatalogue(f.get(), table, count, 0, keep)) return false;
    table.count = keep;
    // Precession is skipped when the file's equinox equals the wanted one.
    if (fileEquinox != wantedEquinox) PrecessCatalogue(fileEquinox, wantedEquinox, table);
    return true;
  };
  if (!loadStarLike(StarTable, starCount, HeaderInt32(h, 158), InstallValues.starEquinox))
    return readFailed();
  for (int32_t i = 0; i < StarTable.count; ++i) TerminateTexts(StarTable[static_cast<size_t>(i)]);
  if (!loadStarLike(DeepSkyTable, deepSkyCount, HeaderInt32(h, 162), InstallValues.deepSkyEquinox))
    return readFailed();
  for (int32_t i = 0; i < DeepSkyTable.count; ++i)
    TerminateTexts(DeepSkyTable[static_cast<size_t>(i)]);
  if (!loadStarLike(ZStarTable, zstarCount, HeaderInt32(h, 166), InstallValues.zstarEquinox))
    return readFailed();

  // Constellations: only with stars and when the file says its figures are there.
  uint16_t figuresPresent = 0;
  // A 16-bit flag at byte 156 of the header says whether constellation figures are to be read.
  std::memcpy(&figuresPresent, reinterpret_cast<const uint8_t*>(&h) + 156, 2);
  const uint64_t constellationBytes = uint64_t{ConstellationCount} * sizeof(ConstellationRecord);
  // The block is read only when stars came, the flag is set and the table has room for every
  // constellation. Otherwise the block is skipped whole, so the bodies start at the right place.
  if (starCount > 0 && figuresPresent != 0 &&
      ConstellationTable.SlotCount() >= ConstellationCount) {
    if (!ReadExactly(f.get(), ConstellationTable.records.data(), constellationBytes))
      return readFailed();
    ConstellationTable.count = ConstellationCount;
    for (auto& c : ConstellationTable.records) TerminateTexts(c);
    ConstellationTable.figuresValid = 1;
    // The label points are given with the stars, in the star catalogue's equinox. A point that
    // is no place on the sky would reach the time and the place the search sets from it.
    const int32_t fileEquinox = HeaderInt32(h, 158);
    // The precession object is made once and applied to each point only when the equinoxes differ.
    const Precession precession(fileEquinox, InstallValues.starEquinox);
    for (int32_t i = 0; i < ConstellationCount; ++i) {
      const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
      double ra = c.labelRa, dec = c.labelDec;
      // A point outside 0 to 24 hours or ±90 degrees, NaN included, refuses the whole file; tables
      // read so far keep what they now hold.
      if (!Within(ra, 0, 24) || !Within(dec, -90, 90)) {
        ShowErrorMessage(ErrDefective, fileName);
        return 0;
      }
      if (fileEquinox != InstallValues.starEquinox) precession.Apply(ra, dec);
      // The checked and precessed points go to separate arrays; the records themselves keep the
      // file's values.
      ConstellationTable.catalogueLabelRa[i] = ra;
      ConstellationTable.catalogueLabelDec[i] = dec;
    }
  } else if (!Skip(f.get(), constellationBytes)) {
    return readFailed();
  }

  // Bodies after the built-in ones, only when the installation file asked for them.
  if (bodyCount > 0 && InstallValues.fileBodiesWanted) {
    // File bodies go after the built-in ones. With room for 5 and 8 in the file, 5 are read and 3
    // skipped. When the capacity does not exceed the built-in count, nothing is kept.
    const int32_t room = std::max(0, BodyTable.capacity - BuiltInBodyCount);
    const int32_t keep = std::min(bodyCount, room);
    if (!ReadCatalogue(f.get(), BodyTable, bodyCount, BuiltInBodyCount, keep)) return readFailed();
    for (int32_t i = 0; i < keep; ++i) TerminateTexts(BodyTable[size_t(BuiltInBodyCount + i)]);
    BodyTable.count = BuiltInBodyCount + keep;
  } else {
    // Unwanted bodies are still skipped, and the table drops back to the built-in bodies.
    if (!Skip(f.get(), uint64_t(std::max(bodyCount, 0)) * sizeof(BodyRecord))) return readFailed();
    BodyTable.count = BuiltInBodyCount;
  }

  if (cityCount > 0) {
    const int32_t keep = std::min(cityCount, CityTable.capacity);
    if (!ReadCatalogue(f.get(), CityTable, cityCount, 0, keep)) return readFailed();
    CityTable.count = keep;
    for (int32_t i = 0; i < keep; ++i) TerminateTexts(CityTable[static_cast<size_t>(i)]);
  }

  {
    // The outline needs at least two records. The last two kept have their latitudes replaced by
    // the pen-up and end markers, so whatever the file held there is overwritten, also when the
    // capacity cut the outline short.
    const int32_t keep = std::min(outlineCount, EarthOutline.capacity);
    if (!ReadCatalogue(f.get(), EarthOutline, outlineCount, 0, keep)) return readFailed();
    if (keep < 2) {
      // No room for the two end markers: the outline is refused.
      EarthOutline.count = 0;
      // The end marker still goes to the first slot, so the empty outline is terminated.
      if (EarthOutline.SlotCount() > 0) EarthOutline[0].latitude = OutlineEnd;
      ShowErrorMessage(ErrDefectiveSizes, fileName);
      return 0;
    }
    EarthOutline.count = keep;
    EarthOutline[static_cast<size_t>(keep - 2)].latitude = OutlinePenUp;
    EarthOutline[static_cast<size_t>(keep - 1)].latitude = OutlineEnd;
  }

  // The horizon table has a fixed size and is read whole.
  if (!ReadExactly(f.get(), HorizonTable.data(), sizeof HorizonTable)) return readFailed();
  FileHeader copy{};
  if (!ReadExactly(f.get(), &copy, sizeof copy)) return readFailed();
  // The closing header copy decides the result. The file is closed first, so a close failure is
  // reported instead.
  const uint16_t copyOk = CheckHeaderOf(fileName, copy, CatalogueFileKind, CatalogueFileVersion);
  if (!CloseFile(f)) {
    ShowErrorMessage(ErrClose, fileName);
    return 0;
  }
  return copyOk;
}

// Unpacks one 96-byte font record from a settings file into a slot. The first 50 bytes fill the
// font description, and the fields from byte 54 fill the dialog description. memcpy reads them in
// the machine's byte order, so the record needs no alignment.
void ConvertFontRecord(const uint8_t* r, FontSlot& slot) {
  auto i16 = [&](int offset) {
    int16_t v;
    std::memcpy(&v, r + offset, 2);
    return static_cast<int32_t>(v);
  };
  auto u16 = [&](int offset) {
    uint16_t v;
    std::memcpy(&v, r + offset, 2);
    return static_cast<uint32_t>(v);
  };
  auto u32 = [&](int offset) {
    uint32_t v;
    std::memcpy(&v, r + offset, 4);
    return v;
  };
  FontDescription& d = slot.description;
  d.height = i16(0);
  d.width = i16(2);
  d.escapement = i16(4);
  d.orientation = i16(6);
  d.weight = i16(8);
  d.italic = r[10];
  d.underline = r[11];
  d.strikeOut = r[12];
  d.charSet = r[13];
  d.outPrecision = r[14];
  d.clipPrecision = r[15];
  d.quality = r[16];
  d.pitchAndFamily = r[17];
  // The face name is copied whole and its last byte forced to zero, so it always ends within its
  // 32 bytes.
  std::memcpy(d.faceName, r + 18, 32);
  d.faceName[31] = '\0';
  FontDialogDescription& g = slot.dialog;
  // The structure size is set here, not read from the record.
  g.structSize = 60;
  g.owner = u16(54);
  g.deviceContext = u16(56);
  g.fontDescription = u32(58);
  g.pointSize = i16(62);
  g.flags = u32(64);
  g.colour = u32(68);
  g.customData = u32(72);
  g.hook = u32(76);
  g.templateName = u32(80);
  g.instance = u16(84);
  g.styleText = u32(86);
  g.fontType = static_cast<uint16_t>(u16(90));
  g.sizeMin = i16(92);
  g.sizeMax = i16(94);
}

namespace {

// Settings file layout.
constexpr int32_t ChartBlockSize = 342, PlaceBlockSize = 262, TimeBlockSize = 322;
// Byte sizes the header must report for each block; the blocks are read with exactly these counts.
constexpr int32_t DisplayBlockSize = 210, MiscBlockSize = 672;
constexpr int32_t FontDescriptionSize16 = 50, FontDialogSize16 = 46;
constexpr int32_t ObjectFlagWords = 1000;

bool Finite(double v) {
  return std::isfinite(v);
}

// The largest |t| in Julian centuries from 1900 over the days the model accepts.
constexpr double MaxDeltaTCenturies = (MaxJulianDay - 2415021.0) / 36525.0;
// Delta T never reaches this many seconds (about three years) in the time range.
constexpr double MaxDeltaTSeconds = 1e8;
// Sizes, zooms and scales beyond this are no chart the window can draw.
constexpr double MaxChartMagnitude = 1e12;

// A settings file is taken only when its values lie within the ranges the program works
// with: a value far outside them (an angle of 1e35 hours, a delta T of 1e305 seconds) would
// only stall or upset the computations that follow.
bool PlausibleChart(const ChartSettings& chart) {
  // Right ascensions must lie in 0 to 24, declinations and the solar tilt in ±90, and poleDec and
  // edgeDec in ±360; NaN fails every Within test.
  if (!Within(chart.raLeft, 0, 24) || !Within(chart.raRight, 0, 24) ||
      !Within(chart.gnomonicRa, 0, 24))
    return false;
  if (!Within(chart.decTop, -90, 90) || !Within(chart.decBottom, -90, 90) ||
      !Within(chart.gnomonicDec, -90, 90) || !Within(chart.solarTilt, -90, 90))
    return false;
  if (!Within(chart.poleDec, -360, 360) || !Within(chart.edgeDec, -360, 360)) return false;
  const double chartValues[] = {
      chart.xScale,        chart.yScale,           chart.solarExtent,      chart.pixelsPerAu,
      chart.earthZoom,     chart.globeRadius,      chart.cityZoom,         chart.gnomonicField,
      chart.gnomonicScale, chart.sectionHeight[0], chart.sectionHeight[1], chart.sectionHeight[2]};
  // Scales and sizes need only be finite and no larger in size than MaxChartMagnitude; their sign
  // is not checked.
  for (double v : chartValues)
    if (!Within(v, -MaxChartMagnitude, MaxChartMagnitude)) return false;
  if (chart.chartKind < 1 || chart.chartKind > 8) return false;
  if (chart.coordinateSystem < 1 || chart.coordinateSystem > 3) return false;
  // centreBody may be -1 or an index below the larger of the loaded body count and the built-in
  // count, so it passes even before file bodies are loaded.
  if (chart.centreBody < -1 || chart.centreBody >= std::max(BodyTable.count, BuiltInBodyCount))
    return false;
  return true;
}

// Both chart blocks, the place, the time and the display options must pass; the misc block is not
// range-checked.
bool PlausibleSettings(const ChartSettings& chart, const ChartSettings& stored,
                       const PlaceSettings& place, const TimeSettings& time,
                       const DisplayOptions& display) {
  if (!PlausibleChart(chart) || !PlausibleChart(stored)) return false;
  if (!Within(place.latitude, -90, 90) || !Within(place.longitude, -360, 360) ||
      !Within(place.timeZone, -24, 24) || !Within(place.latitudeDrift, -360, 360) ||
      !Within(place.longitudeDrift, -360, 360))
    return false;
  if (time.julianDay < MinJulianDay || time.julianDay > MaxJulianDay) return false;
  if (!Within(time.dayFraction, 0, 1)) return false;
  // Delta T is recomputed from the polynomial: it must stay bounded over the whole range.
  double deltaTBound = 0;
  // Horner's rule over the absolute coefficients gives the sum of |c_i| · T^i with T =
  // MaxDeltaTCenturies, which bounds the polynomial for every day in range. Example: coefficients
  // 10, 20, 0, 0 give a bound of 10 + 20·T.
  for (int i = 3; i >= 0; --i) {
    const double c = time.deltaTCoefficients[i];
    if (!Finite(c)) return false;
    deltaTBound = deltaTBound * MaxDeltaTCenturies + std::fabs(c);
  }
  // The negated comparison makes NaN fail as well.
  if (!(deltaTBound <= MaxDeltaTSeconds)) return false;
  // deltaT is checked against the same bound divided by 3600.
  if (!Within(time.deltaT, -MaxDeltaTSeconds / 3600, MaxDeltaTSeconds / 3600)) return false;
  if (!Finite(time.lapseStepFraction) || !Finite(time.trailStepFraction)) return false;
  if (display.starStyle < 1 || display.starStyle > 5) return false;
  // A grid step must be 0 (no grid) or a step that a chart can draw in a finite number of lines.
  if (!(display.gridSpacing <= 0 ? Finite(display.gridSpacing)
                                 : Within(display.gridSpacing, 0.001, 360)))
    return false;
  return true;
}

// 16-bit words at byte offsets within a settings block, copied with memcpy in the machine's byte
// order.
uint16_t GetU16(const void* block, int offset) {
  uint16_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(block) + offset, 2);
  return v;
}
void SetU16(void* block, int offset, uint16_t v) {
  std::memcpy(static_cast<uint8_t*>(block) + offset, &v, 2);
}

}  // namespace

uint16_t LoadSettingsFile(const std::string& fileName, bool reportMissing) {
  TemporaryCursor disk("CursorDisk");
  // Saved before anything changes; below it decides whether the catalogues are precessed or reset.
  const uint16_t precessionWasOn = CurrentTime.precessionOn;
  File f(OpenBinary(fileName));
  if (!f) {
    if (reportMissing) ShowErrorMessage(ErrOpen, fileName);
    return 0;
  }
  auto readFailed = [&]() {
    ShowErrorMessage(ErrRead, fileName);
    return uint16_t{0};
  };
  FileHeader h{};
  if (!ReadExactly(f.get(), &h, sizeof h)) return readFailed();
  if (!CheckHeaderOf(fileName, h, SettingsFileKind, SettingsFileVersion)) return 0;

  // Ten header values: the first eight must equal wanted exactly, the object flag word count may
  // not exceed ObjectFlagWords, and the font count must lie from 10 to 12.
  const int32_t found[10] = {HeaderInt32(h, 108), HeaderInt32(h, 112), HeaderInt32(h, 116),
                             HeaderInt32(h, 120), HeaderInt32(h, 124), HeaderInt32(h, 136),
                             HeaderInt32(h, 140), HeaderInt32(h, 128), HeaderInt32(h, 148),
                             HeaderInt32(h, 144)};
  const int32_t wanted[10] = {
      ChartBlockSize,        PlaceBlockSize,   TimeBlockSize,      DisplayBlockSize, MiscBlockSize,
      FontDescriptionSize16, FontDialogSize16, ConstellationCount, ObjectFlagWords,  12};
  bool ok = true;
  for (int i = 0; i < 8; ++i) ok = ok && found[i] == wanted[i];
  ok = ok && found[8] <= ObjectFlagWords && found[9] >= 10 && found[9] <= 12;
  if (!ok) {
    ShowErrorMessage(ErrDefectiveSizes, fileName);
    char text[600];
    std::snprintf(text, sizeof text,
                  "Diagnose (Header,Soll):\nsize karte: %ld,%ld\nsize ort: %ld,%ld\n"
                  "size zeit: %ld,%ld\nsize einst: %ld,%ld\nsize versch: %ld,%ld\n"
                  "size logf.: %ld,%ld\nsize choos: %ld,%ld\nanz stbild.: %ld,%ld\n"
                  "anz plan.: %ld,%ld\nanz fonts: %ld,%ld",
                  long(found[0]), long(wanted[0]), long(found[1]), long(wanted[1]), long(found[2]),
                  long(wanted[2]), long(found[3]), long(wanted[3]), long(found[4]), long(wanted[4]),
                  long(found[5]), long(wanted[5]), long(found[6]), long(wanted[6]), long(found[7]),
                  long(wanted[7]), long(found[8]), long(wanted[8]), long(found[9]),
                  long(wanted[9]));
    ShowInfoBox(text);
    return 0;
  }

  // Everything is read into working copies and checked before anything is applied.
  ChartSettings chart{}, stored{};
  PlaceSettings place{};
  TimeSettings time{};
  DisplayOptions display{};
  MiscSettings misc{};
  uint16_t constellationFlags[ConstellationCount] = {};
  uint16_t objectFlags[ObjectFlagWords] = {};
  // When the header reports any object flags, a full block of ObjectFlagWords words is read; with
  // none, no such block is read.
  const bool hasObjectFlags = found[8] > 0;
  // Blocks are read in file order, each filling its working copy byte for byte. The first short
  // read fails the load with nothing applied.
  if (!ReadExactly(f.get(), &chart, ChartBlockSize) ||
      !ReadExactly(f.get(), &stored, ChartBlockSize) ||
      !ReadExactly(f.get(), &place, PlaceBlockSize) ||
      !ReadExactly(f.get(), &time, TimeBlockSize) ||
      !ReadExactly(f.get(), &display, DisplayBlockSize) ||
      !ReadExactly(f.get(), &misc, MiscBlockSize) ||
      !ReadExactly(f.get(), constellationFlags, sizeof constellationFlags) ||
      (hasObjectFlags && !ReadExactly(f.get(), objectFlags, sizeof objectFlags)))
    return readFailed();
  // One header copy follows the blocks and another follows the font records, and each must pass
  // the same test as the opening header.
  FileHeader copy{};
  if (!ReadExactly(f.get(), &copy, sizeof copy)) return readFailed();
  if (!CheckHeaderOf(fileName, copy, SettingsFileKind, SettingsFileVersion)) return 0;
  const int32_t fontCount = found[9];
  // 96 bytes for each font record, 10 to 12 records as checked above.
  std::vector<uint8_t> fonts(static_cast<size_t>(fontCount) * 96);
  if (!ReadExactly(f.get(), fonts.data(), fonts.size())) return readFailed();
  if (!ReadExactly(f.get(), &copy, sizeof copy)) return readFailed();
  if (!CheckHeaderOf(fileName, copy, SettingsFileKind, SettingsFileVersion)) return 0;
  TerminateTexts(place);
  TerminateTexts(misc);
  // Rejected settings leave every global untouched.
  if (!PlausibleSettings(chart, stored, place, time, display)) {
    ShowErrorMessage(ErrDefective, fileName);
    return 0;
  }

  // Apply.
  for (int32_t i = 0; i < std::min(fontCount, FontSlotCount); ++i)
    ConvertFontRecord(fonts.data() + static_cast<size_t>(i) * 96, FontSlots[i]);
  // Every slot's description is terminated, including those the file did not fill.
  for (auto& slot : FontSlots) TerminateTexts(slot.description);
  CurrentChart = chart;
  // The catalogues are set afresh below, in the system the chart is drawn in.
  if (IsHorizonChartKind(CurrentChart.chartKind)) CurrentChart.coordinateSystem = CoordEquatorial;
  StoredChart = stored;
  ObserverPlace = place;
  CurrentTime = time;
  CurrentDisplayOptions = display;
  CurrentMiscSettings = misc;
  // The 16-bit word at byte 6 of the misc settings is set to 1, whatever the file held.
  SetU16(&CurrentMiscSettings, 6, 1);
  // An equinox year of 0 gets the default of 2000 with its day number and a tolerance of 100.
  if (CurrentTime.equinoxYear == 0) {
    CurrentTime.equinoxYear = 2000;
    CurrentTime.equinoxJulianDay = 2451545;
    CurrentTime.precessionTolerance = 100;
  }
  // The 16-bit words at bytes 98, 100 and 102 of the display options are read as signed values and
  // raised to at least 1.
  for (int offset : {98, 100, 102})
    if (static_cast<int16_t>(GetU16(&CurrentDisplayOptions, offset)) < 1)
      SetU16(&CurrentDisplayOptions, offset, 1);
  // When the third or fourth placement value is below 1, all four placement values get defaults.
  if (CurrentMiscSettings.windowPlacement[2] < 1 || CurrentMiscSettings.windowPlacement[3] < 1) {
    CurrentMiscSettings.windowPlacement[0] = 10;
    CurrentMiscSettings.windowPlacement[1] = 10;
    CurrentMiscSettings.windowPlacement[2] = 768;
    CurrentMiscSettings.windowPlacement[3] = 512;
  }
  // Bodies 0 to 12 take their shown, label and moons bits from the display options.
  for (int32_t i = 0; i < BuiltInBodyCount && i < BodyTable.SlotCount(); ++i) {
    // Bit 1 sets shown, bit 2 the label and bit 4 the moons; the body's other flags are kept.
    const uint16_t bits = CurrentDisplayOptions.bodyDisplay[i];
    uint32_t flags = BodyTable[static_cast<size_t>(i)].flags;
    flags &= ~(body_flags::Shown | body_flags::Label | body_flags::ShowMoons);
    if (bits & 1) flags |= body_flags::Shown;
    if (bits & 2) flags |= body_flags::Label;
    if (bits & 4) flags |= body_flags::ShowMoons;
    BodyTable[static_cast<size_t>(i)].flags = flags;
  }
  for (int32_t i = 0; i < ConstellationCount && i < ConstellationTable.SlotCount(); ++i) {
    auto& c = ConstellationTable[static_cast<size_t>(i)];
    uint32_t flags = c.flags;
    // Constellations without a defined figure keep their flags.
    if (!(flags & constellation_flags::FigureDefined)) continue;
    flags &= ~(constellation_flags::FigureShown | constellation_flags::Label);
    if (constellationFlags[i] & 1) flags |= constellation_flags::FigureShown;
    if (constellationFlags[i] & 2) flags |= constellation_flags::Label;
    c.flags = flags;
  }
  UpdateConstellationShowState(1);
  // Word i serves four lists at once: bits 1 and 2 for body BuiltInBodyCount + i, bit 4 for
  // Jupiter moon i, bit 8 for star i's label and bit 16 for deep-sky object i's label. Each list
  // uses the word only while i is within its count.
  if (hasObjectFlags) {
    for (int32_t i = 0; i < ObjectFlagWords; ++i) {
      const uint16_t w = objectFlags[i];
      const int32_t body = BuiltInBodyCount + i;
      if (body < BodyTable.count) {
        uint32_t flags = BodyTable[static_cast<size_t>(body)].flags;
        flags &= ~(body_flags::Shown | body_flags::Label);
        if (w & 1) flags |= body_flags::Shown;
        if (w & 2) flags |= body_flags::Label;
        BodyTable[static_cast<size_t>(body)].flags = flags;
      }
      if (i < JupiterMoonCount) {
        uint32_t flags = JupiterMoons[i].flags & ~moon_flags::Label;
        if (w & 4) flags |= moon_flags::Label;
        JupiterMoons[i].flags = flags;
      }
      if (i < StarTable.count) {
        uint32_t flags = StarTable[static_cast<size_t>(i)].flags & ~star_flags::Label;
        if (w & 8) flags |= star_flags::Label;
        StarTable[static_cast<size_t>(i)].flags = flags;
      }
      if (i < DeepSkyTable.count) {
        uint32_t flags = DeepSkyTable[static_cast<size_t>(i)].flags & ~deepsky_flags::Label;
        if (w & 16) flags |= deepsky_flags::Label;
        DeepSkyTable[static_cast<size_t>(i)].flags = flags;
      }
    }
  }
  SyncBodyAndMoonFlags();
  // The Sun's star record takes its label from body 0.
  if (StarTable.SlotCount() > SunStarIndex() && BodyTable.SlotCount() > 0) {
    auto& sun = StarTable[static_cast<size_t>(SunStarIndex())];
    uint32_t flags = sun.flags & ~star_flags::Label;
    if (BodyTable[0].flags & body_flags::Label) flags |= star_flags::Label;
    sun.flags = flags;
  }
  // The flag passed to the host is true only for more than ten font records.
  Host().RecreateChartFonts(fontCount > 10);

  // The time block brings the obliquity and the mean arguments of the time it was written at
  // (nothing, in the delivered files): they are computed afresh for the time now in force, before
  // the catalogues are turned into an ecliptic chart and before any body is computed.
  ResetMeanElementsMemory();
  // In computer-clock mode the time is taken from the clock before the mean elements are computed
  // for it.
  if (CurrentTime.timeMode == TimeComputerClock) SetTimeToComputerClock(0);
  UpdateMeanElements(-1, nullptr);
  // After marking, the catalogues are precessed when precession is on now or was off before. Only
  // a change from on to off resets them to the catalogue coordinates.
  MarkCataloguesNotPrecessed();
  if (CurrentTime.precessionOn != 0 || precessionWasOn == 0)
    PrecessCatalogues();
  else
    ResetCurrentCoordinates();
  if (!InstallValues.identification) CurrentMiscSettings.useIdentification = 0;
  int32_t screenWidth = 0, screenHeight = 0;
  Host().GetScreenSize(screenWidth, screenHeight);
  int16_t left = CurrentMiscSettings.toolbarLeft, top = CurrentMiscSettings.toolbarTop;
  // Keeps the toolbar on screen: left within 0 to width − 100 and top within 0 to height − 50,
  // with the lower bound winning on a small screen. Example: width 1024 and left 2000 give 924.
  left = static_cast<int16_t>(std::max(0, std::min<int32_t>(left, screenWidth - 100)));
  top = static_cast<int16_t>(std::max(0, std::min<int32_t>(top, screenHeight - 50)));
  CurrentMiscSettings.toolbarLeft = left;
  CurrentMiscSettings.toolbarTop = top;
  Host().ReopenToolbar();
  // Any other view kind falls back to the sky view.
  if (CurrentChart.viewKind != ViewSky && CurrentChart.viewKind != ViewSolarSystem &&
      CurrentChart.viewKind != ViewEarth)
    CurrentChart.viewKind = ViewSky;
  // Chart kind 3 asks the host to centre the chart, and kind 2 to fit its section.
  if (CurrentChart.chartKind == 3) Host().CentreChartOn(-1.0);
  if (CurrentChart.chartKind == 2) Host().FitChartSection();
  UpdateSkyState(ReasonEverything);
  // Closed last, so a failing close fails the load although every setting has already been
  // applied.
  if (!CloseFile(f)) {
    ShowErrorMessage(ErrClose, fileName);
    return 0;
  }
  return 1;
}

}  // namespace noctar
