/*
 * Gives access by a numeric kind and an index to the objects in the model's tables: kind 1 is
 * StarTable, 2 DeepSkyTable, 3 ZStarTable, 4 ConstellationTable, 5 BodyTable, 6 CityTable, 8
 * JupiterMoons, and any other kind TrajectoryTable. Each public call first checks the index with
 * ValidObject, then reads or writes through switches on the kind. Label and drawn bits are found
 * through BitsOf and changed by read-modify-write of the flag word. Cities have no flags or screen
 * point and answer only positions, and bodies may be computed before their position or magnitude
 * is read.
 */
#include "skyatlas/model/object_access.h"

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

// Where a kind keeps its bits.
struct Bits {
  // Masks of the label bit and the drawn bit within a kind's flag word.
  uint32_t label = 0, drawn = 0;
};

// Negative indices fail here, before any cast to size_t.
bool InTable(int32_t index, int32_t slots) {
  return index >= 0 && index < slots;
}

// Constellations are bounded by the smaller of ConstellationCount and the table's slots. The
// StarTable bound counts its slots, which include the Sun's.
bool ValidObject(int32_t kind, int32_t index) {
  switch (kind) {
    case 1:
      return InTable(index, StarTable.SlotCount());  // the Sun's slot included
    case 2:
      return InTable(index, DeepSkyTable.count);
    case 3:
      return InTable(index, ZStarTable.count);
    case 4:
      return InTable(index, std::min(ConstellationCount, ConstellationTable.SlotCount()));
    case 5:
      return InTable(index, BodyTable.count);
    case 6:
      return InTable(index, CityTable.count);
    case 8:
      return InTable(index, JupiterMoonCount);
    default:
      return InTable(index, TrajectoryTable.count);
  }
}

// The 32-bit flag word of an object (the Z star's widened), read or written.
uint32_t ReadFlags(int32_t kind, int32_t index) {
  // Callers check the index with ValidObject first and keep kind 6 away. Cities have no case here
  // and would fall through to the trajectory table.
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case 1:
      return StarTable[i].flags;
    case 2:
      return DeepSkyTable[i].flags;
    case 3:
      return ZStarTable[i].flags;
    case 4:
      return ConstellationTable[i].flags;
    case 5:
      return BodyTable[i].flags;
    case 8:
      return JupiterMoons[i].flags;
    default:
      return TrajectoryTable[i].flags;
  }
}

void WriteFlags(int32_t kind, int32_t index, uint32_t flags) {
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case 1:
      StarTable[i].flags = flags;
      break;
    case 2:
      DeepSkyTable[i].flags = flags;
      break;
    case 3:
      // Z star flags are 16 bits wide, so any higher bits written here are dropped.
      ZStarTable[i].flags = static_cast<uint16_t>(flags);
      break;
    case 4:
      ConstellationTable[i].flags = flags;
      break;
    case 5:
      BodyTable[i].flags = flags;
      break;
    case 8:
      JupiterMoons[i].flags = flags;
      break;
    default:
      TrajectoryTable[i].flags = flags;
      break;
  }
}

Bits BitsOf(int32_t kind) {
  switch (kind) {
    case 1:
      return {star_flags::Label, star_flags::Drawn};
    case 2:
      return {deepsky_flags::Label, deepsky_flags::Drawn};
    case 3:
      return {zstar_flags::Label, zstar_flags::Drawn};
    case 4:
      return {constellation_flags::Label, constellation_flags::FigureDrawn};
    case 5:
      return {body_flags::Label, body_flags::Drawn};
    case 8:
      return {moon_flags::Label, moon_flags::Drawn};
    default:
      return {0x04, 0x02};  // trajectory points
  }
}

void SetBit(int32_t kind, int32_t index, uint32_t bit, bool on) {
  uint32_t flags = ReadFlags(kind, index);
  // Other bits of the word are kept; only the given mask is set or cleared.
  flags = on ? (flags | bit) : (flags & ~bit);
  WriteFlags(kind, index, flags);
}

// Only the single-bit types 1 to 32 have extents to read.
bool HasTypeValues(int16_t type) {
  return type == 1 || type == 2 || type == 4 || type == 8 || type == 16 || type == 32;
}

}  // namespace

uint16_t IsObjectLabelled(int32_t kind, int32_t index) {
  if (kind == 6 || !ValidObject(kind, index)) return 0;
  return (ReadFlags(kind, index) & BitsOf(kind).label) ? 1 : 0;
}

void SetObjectLabelled(int32_t kind, int32_t index, uint16_t flag) {
  if (kind == 6 || !ValidObject(kind, index)) return;
  // Only bit 0 of flag counts, so a flag of 2 clears the label.
  const bool on = (flag & 1) != 0;
  SetBit(kind, index, BitsOf(kind).label, on);
  // The Sun is both the extra star slot and body 0.
  if (kind == 1 && index == SunStarIndex() && BodyTable.SlotCount() > 0)
    SetBit(5, 0, body_flags::Label, on);
  // Each direction mirrors the bit through SetBit directly, so the two updates never trigger each
  // other again.
  if (kind == 5 && index == 0 && StarTable.SlotCount() > SunStarIndex())
    SetBit(1, SunStarIndex(), star_flags::Label, on);
}

uint16_t IsObjectOnChart(int32_t kind, int32_t index) {
  if (kind == 6 || !ValidObject(kind, index)) return 0;
  return (ReadFlags(kind, index) & BitsOf(kind).drawn) ? 1 : 0;
}

void GetObjectPosition(int32_t kind, int32_t index, double& first, double& second) {
  if (!ValidObject(kind, index)) {
    // Both outputs get NoValueMark for an invalid kind or index.
    first = second = NoValueMark;
    return;
  }
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case 1:
      first = StarTable[i].currentRa;
      second = StarTable[i].currentDec;
      return;
    case 2:
      first = DeepSkyTable[i].currentRa;
      second = DeepSkyTable[i].currentDec;
      return;
    case 3:
      first = ZStarTable[i].currentRa;
      second = ZStarTable[i].currentDec;
      return;
    case 4:
      first = ConstellationTable[i].labelRa;
      second = ConstellationTable[i].labelDec;
      return;
    case 5:
      // A body whose GeoDone bit is clear is computed before its apparent place is read.
      if (!(BodyTable[i].flags & body_flags::GeoDone)) ComputeGeocentricPosition(index);
      first = BodyTable[i].apparentRa;
      second = BodyTable[i].apparentDec;
      return;
    case 6:
      // City longitude in degrees is turned into hours, so 30° gives 2. Cities are answered here
      // but not by the flag and screen-point calls.
      first = CityTable[i].longitude / 15.0;
      second = CityTable[i].latitude;
      return;
    case 8:
      first = JupiterMoons[i].apparentRa;
      second = JupiterMoons[i].apparentDec;
      return;
    default:
      first = TrajectoryTable[i].ra;
      second = TrajectoryTable[i].dec;
      return;
  }
}

void GetObjectScreenPoint(int32_t kind, int32_t index, int32_t& x, int32_t& y) {
  // Both outputs start as NoValueMark, which cities and invalid indices keep.
  x = y = NoValueMark;
  if (kind == 6 || !ValidObject(kind, index)) return;
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case 1:
      x = StarTable[i].screenX;
      y = StarTable[i].screenY;
      return;
    case 2:
      x = DeepSkyTable[i].screenX;
      y = DeepSkyTable[i].screenY;
      return;
    case 3:
      x = ZStarTable[i].screenX;
      y = ZStarTable[i].screenY;
      return;
    case 4:
      // The constellation's label point keeps x in element 0 and y in element 2.
      x = ConstellationTable[i].labelPoint[0];
      y = ConstellationTable[i].labelPoint[2];
      return;
    case 5:
      x = BodyTable[i].screenX;
      y = BodyTable[i].screenY;
      return;
    case 8:
      x = JupiterMoons[i].screenX;
      y = JupiterMoons[i].screenY;
      return;
    default:
      x = TrajectoryTable[i].screenX;
      y = TrajectoryTable[i].screenY;
      return;
  }
}

int16_t GetDeepSkyMagnitude(int32_t index) {
  if (!ValidObject(2, index)) return NoMagnitude;
  return DeepSkyMagnitude(DeepSkyTable[static_cast<size_t>(index)]);
}

double GetDeepSkyDistance(int32_t index) {
  if (!ValidObject(2, index)) return 0.0;
  return DeepSkyDistance(DeepSkyTable[static_cast<size_t>(index)]);
}

void GetDeepSkyDimensions(int32_t index, double& first, double& second) {
  // Invalid indices and types without extents return without writing, so the outputs keep whatever
  // the caller put in them.
  if (!ValidObject(2, index)) return;
  const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(index)];
  if (!HasTypeValues(d.type)) return;
  first = DeepSkyExtent(d, 0);
  second = DeepSkyExtent(d, 1);
}

double GetObjectMagnitude(int32_t kind, int32_t index) {
  if (!ValidObject(kind, index)) return NoMagnitudeValue;
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case 1:
      // Magnitudes are stored in thousandths, so 1250 gives 1.25.
      return StarTable[i].magnitude * 0.001;
    case 2:
      return GetDeepSkyMagnitude(index) * 0.001;
    case 3:
      return ZStarTable[i].magnitude * 0.001;
    case 5:
      // BodyMoon and BodyShadow have no magnitude. Every other body gets ComputeApparentData on
      // each call before its magnitude is read.
      if (index == BodyMoon || index == BodyShadow) return NoMagnitudeValue;
      ComputeApparentData(index);
      return BodyTable[i].magnitude * 0.001;
    case 8:
      return JupiterMoons[i].magnitude * 0.001;
    default:
      return NoMagnitudeValue;
  }
}

void UpdateConstellationShowState(int32_t mode) {
  // Mode 0 hides every figure, mode 2 shows every one, and any other mode keeps the shown bits. A
  // figure without FigureDefined is always hidden.
  const int32_t n = std::min(ConstellationCount, ConstellationTable.SlotCount());
  bool someShown = false, someHidden = false;
  for (int32_t i = 0; i < n; ++i) {
    auto& c = ConstellationTable[static_cast<size_t>(i)];
    uint32_t flags = c.flags;
    if (mode == 0 || mode == 2) {
      flags = mode == 2 ? (flags | constellation_flags::FigureShown)
                        : (flags & ~constellation_flags::FigureShown);
    }
    if (!(flags & constellation_flags::FigureDefined)) flags &= ~constellation_flags::FigureShown;
    c.flags = flags;
    if (flags & constellation_flags::FigureShown)
      someShown = true;
    else
      someHidden = true;
  }
  // Modes 0 and 2 store themselves as the summary. Otherwise the summary is 2 when every figure is
  // shown, 0 when none is (including when there are no constellations), and 1 when mixed.
  if (mode == 0 || mode == 2)
    CurrentDisplayOptions.figureSummary = static_cast<uint16_t>(mode);
  else
    CurrentDisplayOptions.figureSummary = someShown ? (someHidden ? 1 : 2) : 0;
}

void SwapLongs(int32_t& a, int32_t& b) {
  std::swap(a, b);
}
void SwapDoubles(double& a, double& b) {
  std::swap(a, b);
}

}  // namespace noctar
