/*
 * Checks the record layer of the sky model: packed records copied to and from raw bytes at fixed
 * offsets, tables of packed records, text fields bounded by their arrays, and type-dependent reads
 * of deep-sky records. It also checks the start values of the global state blocks and the reset
 * helpers for tables. Tests that touch globals such as InstallValues or StarTable reset them so
 * that the order of tests does not matter. Unary plus on fields yields plain values, so EXPECT_EQ,
 * which takes references, never binds to a packed member.
 */
#include "skyatlas/model/sky_model.h"

#include <gtest/gtest.h>

#include <cstring>

namespace noctar {
namespace {

// A record written into a byte buffer at an odd address comes back field for field, and the
// unaligned doubles land at the offsets the files use.
TEST(Records, RoundTripThroughUnalignedBytes) {
  ConstellationRecord c{};
  c.labelRa = 12.25;
  c.labelDec = -33.5;
  c.figure[49] = 7 | FigureNewStroke;
  c.labelState = 4;
  SetField(c.abbreviation, "ORI");
  // One spare byte lets the record start at buffer + 1, an odd address.
  unsigned char buffer[1 + sizeof c];
  WriteRecord(c, buffer + 1);
  double ra;
  // labelRa sits at byte 300; memcpy is needed because that address is unaligned.
  std::memcpy(&ra, buffer + 1 + 300, sizeof ra);
  EXPECT_EQ(ra, 12.25);
  int16_t state;
  // labelState is at byte 368, and its two bytes end at 370, the record size.
  std::memcpy(&state, buffer + 1 + 368, sizeof state);
  EXPECT_EQ(state, 4);
  ConstellationRecord back;
  ReadRecord(buffer + 1, back);
  EXPECT_EQ(+back.labelDec, -33.5);
  // A figure entry keeps its low index and the FigureNewStroke bit together through the round
  // trip.
  EXPECT_EQ(+back.figure[49], 7u | FigureNewStroke);
  EXPECT_STREQ(back.abbreviation, "ORI");

  BodyRecord b{};
  b.equatorialRa = 5.5;
  b.helioXyz[2] = -1.25;
  unsigned char bodyBytes[sizeof b];
  WriteRecord(b, bodyBytes);
  double v;
  // In a body record, equatorialRa is at byte 430 and helioXyz[2] is at byte 224.
  std::memcpy(&v, bodyBytes + 430, sizeof v);
  EXPECT_EQ(v, 5.5);
  std::memcpy(&v, bodyBytes + 224, sizeof v);
  EXPECT_EQ(v, -1.25);

  TimeSettings t{};
  t.dayFraction = 0.625;
  t.equinoxJulianDay = 2451545;
  unsigned char timeBytes[sizeof t];
  WriteRecord(t, timeBytes);
  // dayFraction is at byte 4, and equinoxJulianDay is a 32-bit value at byte 242.
  std::memcpy(&v, timeBytes + 4, sizeof v);
  EXPECT_EQ(v, 0.625);
  int32_t day;
  std::memcpy(&day, timeBytes + 242, sizeof day);
  EXPECT_EQ(day, 2451545);
}

TEST(Records, ArraysOfPackedRecordsAreUsableAtOddAddresses) {
  // 370-byte records put every second one at an address that is not a multiple of 8.
  RecordTable<ConstellationRecord> table;
  ASSERT_TRUE(table.Allocate(ConstellationCount));
  for (int i = 0; i < ConstellationCount; ++i) {
    table[i].labelRa = i * 0.25;
    table[i].labelPoint[3] = i;
  }
  double sum = 0;
  for (int i = 0; i < ConstellationCount; ++i) sum += table[i].labelRa + table[i].labelPoint[3];
  // The formula assumes 88 entries, i = 0..87: 0.25 * 3828 + 3828 = 4785, exact in doubles.
  EXPECT_EQ(sum, 0.25 * 87 * 88 / 2 + 87 * 88 / 2);
}

TEST(Records, FieldsFromFilesStayTerminated) {
  StarRecord s;
  // Filling with 'x' leaves no terminator, so TerminateTexts must place one at the last byte of
  // each text field.
  std::memset(&s, 'x', sizeof s);
  TerminateTexts(s);
  EXPECT_EQ(std::strlen(s.spectralClass), 15u);
  EXPECT_EQ(FieldText(s.properName).size(), 27u);
  char field[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(FieldText(field), "abcd");  // never reads past the field
  // SetField truncates to the field size minus one: "toolong" in 4 bytes keeps "too".
  SetField(field, "toolong");
  EXPECT_STREQ(field, "too");
}

// These helpers write raw bytes, because a deep-sky record's offsets mean different things per
// type.
void PutShort(DeepSkyRecord& r, int offset, uint16_t v) {
  std::memcpy(reinterpret_cast<unsigned char*>(&r) + offset, &v, sizeof v);
}
void PutFloat(DeepSkyRecord& r, int offset, float v) {
  std::memcpy(reinterpret_cast<unsigned char*>(&r) + offset, &v, sizeof v);
}

TEST(Records, DeepSkyTypeDependentValues) {
  DeepSkyRecord r{};
  r.type = DeepSkyGlobularCluster;
  PutShort(r, 34, NoMagnitudeMark);
  PutShort(r, 32, 5600);
  PutFloat(r, 20, 300.0f);
  PutFloat(r, 24, 7000.0f);
  // With the mark at offset 34, the magnitude comes from offset 32; the float at 20 serves as both
  // extents.
  EXPECT_EQ(DeepSkyMagnitude(r), 5600);
  EXPECT_EQ(DeepSkyExtent(r, 0), 300.0f);
  EXPECT_EQ(DeepSkyExtent(r, 1), 300.0f);
  EXPECT_EQ(DeepSkyDistance(r), 7000.0f);

  // For a radio source, offset 24 holds the flux and the distance moves to offset 32.
  r.type = DeepSkyRadioSource;
  EXPECT_EQ(DeepSkyMagnitude(r), NoMagnitude);
  PutFloat(r, 24, 1.5f);  // the flux at 10 GHz
  PutFloat(r, 32, 2000.0f);
  EXPECT_EQ(DeepSkyDistance(r), 2000.0f);

  r = DeepSkyRecord{};
  r.type = DeepSkyGalaxy;
  // A galaxy with both magnitude slots, 22 and 20, marked has no magnitude.
  PutShort(r, 22, NoMagnitudeMark);
  PutShort(r, 20, NoMagnitudeMark);
  EXPECT_EQ(DeepSkyMagnitude(r), NoMagnitude);
  PutFloat(r, 24, 766000.0f);
  EXPECT_EQ(DeepSkyDistance(r), 766000.0f);
  r.type = DeepSkyOpenCluster;
  // For an open cluster, offset 24 holds a short magnitude, not the distance.
  PutShort(r, 24, 4100);
  EXPECT_EQ(DeepSkyMagnitude(r), 4100);
  r.type = 3;  // no such type
  EXPECT_EQ(DeepSkyMagnitude(r), NoMagnitude);
  EXPECT_EQ(DeepSkyDistance(r), 0.0f);
}

TEST(StateBlocks, StartValues) {
  // Clearing InstallValues keeps the defaults independent of earlier tests.
  InstallValues = InstallSettings{};
  SetStateBlockDefaults();
  EXPECT_EQ(+CurrentChart.viewKind, ViewSky);
  EXPECT_EQ(+CurrentChart.chartKind, ChartVisibleSky);
  EXPECT_EQ(+CurrentChart.displayFlags, 0x25023DB1u);
  EXPECT_EQ(+CurrentChart.carriedFlags, 0xF0000000u);
  EXPECT_EQ(+CurrentChart.limitingMagnitude, 4499);
  EXPECT_EQ(+ObserverPlace.latitude, -22.85);
  EXPECT_STREQ(ObserverPlace.name, "Halley-Place");
  EXPECT_EQ(+CurrentTime.julianDay, 2446500);
  EXPECT_EQ(+CurrentTime.timeMode, TimeZone);
  EXPECT_EQ(+CurrentTime.trailStep[2], 6);
  EXPECT_EQ(+CurrentTime.equinoxJulianDay, 2451545);
  EXPECT_EQ(+CurrentDisplayOptions.spectralFilter, 0x1FF);
  EXPECT_EQ(+CurrentDisplayOptions.bodyDisplay[12], 1);
  EXPECT_EQ(+CurrentMiscSettings.windowPlacement[2], 768);
  EXPECT_EQ(+CurrentMiscSettings.cameraField[0], 135000);
  EXPECT_EQ(+CurrentMiscSettings.useIdentification, 1);
  // useIdentification follows InstallValues.identification.
  InstallValues.identification = 0;
  SetStateBlockDefaults();
  EXPECT_EQ(+CurrentMiscSettings.useIdentification, 0);
  InstallValues = InstallSettings{};
}

TEST(Tables, SunSlotBeyondTheCount) {
  ResetGlobalState();
  // The extra slot past count holds the Sun: index 10 is addressable but not a valid star index.
  ASSERT_TRUE(StarTable.Allocate(10, 1));
  StarTable.count = 10;
  EXPECT_EQ(SunStarIndex(), 10);
  EXPECT_EQ(+StarTable.SlotCount(), 11);
  EXPECT_FALSE(StarTable.IsValidIndex(SunStarIndex()));
  SetField(StarTable[SunStarIndex()].properName, "Soleil");
  EXPECT_STREQ(StarTable[10].properName, "Soleil");
  // A negative count is refused.
  EXPECT_FALSE(StarTable.Allocate(-1));
  ResetGlobalState();
  EXPECT_EQ(+StarTable.SlotCount(), 0);
}

TEST(Tables, JupiterMoonsAndTrajectoryGroups) {
  ResetJupiterMoons();
  EXPECT_STREQ(JupiterMoons[2].name, "Ganymede");
  EXPECT_EQ(+JupiterMoons[3].orbitRadius, 1884000.0);
  EXPECT_EQ(+JupiterMoons[0].parent, 5);
  EXPECT_EQ(+JupiterMoons[3].number, 4);
  ResetTrajectoryGroups();
  EXPECT_EQ(+TrajectoryTable.groups[9].bodyIndex, 9);
  EXPECT_EQ(+TrajectoryTable.groups[0].settings[1], 1);
  // The groups are prefilled, yet groupCount stays 0.
  EXPECT_EQ(+TrajectoryTable.groupCount, 0);
}

TEST(Tables, RecomputeFlags) {
  RecomputeFlags f;
  // Raising project flags leaves classifyStars untouched.
  f.RaiseProjectFlags();
  EXPECT_EQ(+f.projectChart, 1);
  EXPECT_EQ(+f.projectFiguresByZStars, 1);
  EXPECT_EQ(+f.classifyStars, 0);
  f.RaiseClassifyFlags();
  EXPECT_EQ(+f.classifyBodies, 1);
}

}  // namespace
}  // namespace noctar
