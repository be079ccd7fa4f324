/*
 * Sets, adds to or restricts the label flags of whole groups of chart objects, and builds the
 * index of information-text file names that decides which objects count as having a text.
 * LabelObjectGroup dispatches on the group number. Every group except clear combines each object's
 * flag through CombineLabelFlag, which ORs the group bit in, or ANDs it when label option 0x02 is
 * set. The "with text" group first refills the shared InfoFileIndex from the text folder, then
 * looks up each object's info-file base name in it. Z stars and trajectory points are reached only
 * by the clear group, and every call ends by invalidating the chart.
 */
#include "skyatlas/window/chart/label_groups.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "skyatlas/model/file_access.h"
#include "skyatlas/model/info_files.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"

namespace noctar {

// Shared by BuildInfoFileIndex, which clears and refills it, and the "with text" pass, which
// searches it; its contents stay until the next build.
std::vector<std::string> InfoFileIndex;

namespace {

namespace fs = std::filesystem;

// Label bit in a trajectory point's flags; in this file only the clear group touches it.
constexpr uint32_t kTrajectoryLabel = 0x04;
// Bit of CurrentMiscSettings.labelOptions that switches CombineLabelFlag from OR to AND; the other
// bits of the option word do not affect it.
constexpr uint32_t kLabelsRestrict = 0x02;

// Compares the first prefix.size() characters after upper-casing both, and a string shorter than
// the prefix never matches. The unsigned char cast keeps toupper defined for bytes above 127.
bool StartsWithIgnoringCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) !=
        std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool HasTextExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  // Exactly three characters must follow the last dot: "RIGEL.TXTX" gives 10 - 5 = 5 and is
  // rejected, while "vega.txt" gives 4 and passes.
  if (dot == std::string::npos || name.size() - dot != 4) return false;
  return StartsWithIgnoringCase(name.substr(dot + 1), "TXT");
}

// The label bit of one object becomes the combination of its own and value.
void CombineLabel(int32_t kind, int32_t index, uint16_t value) {
  SetObjectLabelled(kind, index, CombineLabelFlag(IsObjectLabelled(kind, index), value));
}

// Calls f for every main star and then the Sun's entry (which carries body 0 along).
template <typename F>
void ForEachMainStar(F f) {
  for (int32_t i = 0; i < StarTable.count; ++i) f(i);
  if (StarTable.SlotCount() > SunStarIndex()) f(SunStarIndex());
}

void LabelWithText() {
  SetTemporaryCursor(Cursors.search);
  // Returning before any object is visited means that, with the restrict option on, labels are
  // left as they are rather than combined with a not-found result.
  if (BuildInfoFileIndex(InstallValues.textFolder) == 0) {
    RestoreCursor();
    return;
  }
  const int32_t count = static_cast<int32_t>(InfoFileIndex.size());
  // Each object's base name comes from BuildInfoFileName, the same naming the text files follow,
  // and the lookup result becomes the group bit. Z stars and trajectory points are not visited, so
  // restricting leaves their labels alone.
  auto apply = [count](int32_t kind, int32_t index) {
    std::string path, baseName;
    BuildInfoFileName(path, baseName, kind, index, 0, 0);
    CombineLabel(kind, index, FindBaseNameInList(baseName, InfoFileIndex, count));
  };
  ForEachMainStar([&](int32_t i) { apply(kStar, i); });
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) apply(kDeepSky, i);
  for (int32_t i = 0; i < BodyTable.count; ++i) apply(kBody, i);
  for (int32_t i = 0; i < JupiterMoonCount; ++i) apply(kMoon, i);
  for (int32_t i = 0; i < ConstellationCount; ++i) apply(kConstellation, i);
  RestoreCursor();
}

// Zeroes every kind directly instead of going through CombineLabelFlag, so clearing ignores the
// restrict option.
void ClearLabels() {
  ForEachMainStar([](int32_t i) { SetObjectLabelled(kStar, i, 0); });
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) SetObjectLabelled(kDeepSky, i, 0);
  for (int32_t i = 0; i < ZStarTable.count; ++i) SetObjectLabelled(kZStar, i, 0);
  for (int32_t i = 0; i < BodyTable.count; ++i) SetObjectLabelled(kBody, i, 0);
  for (int32_t i = 0; i < JupiterMoonCount; ++i) SetObjectLabelled(kMoon, i, 0);
  for (int32_t i = 0; i < TrajectoryTable.count; ++i)
    TrajectoryTable[static_cast<size_t>(i)].flags &= ~kTrajectoryLabel;
  for (int32_t i = 0; i < ConstellationCount; ++i) SetObjectLabelled(kConstellation, i, 0);
}

}  // namespace

uint16_t CombineLabelFlag(uint16_t current, uint16_t group) {
  // Example: current 1 with group 0 gives 1 when adding and 0 when restricting; current 0 with
  // group 1 gives 1 and 0.
  if (CurrentMiscSettings.labelOptions & kLabelsRestrict) return current & group;
  return current | group;
}

std::string InfoIndexName(const std::string& fileName) {
  // The cut at the first dot comes before any path part is removed. So "A.B.TXT" gives "A", and
  // "C:\\INFOS\\VEGA.TXT" gives "C:\\INFOS\\VEGA" and then "VEGA". '/' is not treated as a
  // separator here.
  std::string name = fileName.substr(0, fileName.find('.'));
  const size_t cut = name.find_last_of("\\:");
  if (cut != std::string::npos) name.erase(0, cut + 1);
  return name.substr(0, 8);
}

int32_t BuildInfoFileIndex(const std::string& folderPrefix) {
  // Clearing first means a missing folder or a listing error leaves the index empty and the result
  // 0.
  InfoFileIndex.clear();
  // The prefix is a folder and the start of the names listed in it.
  const size_t split = folderPrefix.find_last_of("\\/");
  // The split comes after the last '\' or '/'. For example, ".../texts/in" lists ".../texts/" for
  // names starting with "in". With no separator, the current folder "." is listed and the whole
  // string is the name start.
  const std::string folder =
      split == std::string::npos ? std::string(".") : folderPrefix.substr(0, split + 1);
  const std::string start =
      split == std::string::npos ? folderPrefix : folderPrefix.substr(split + 1);
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path dir(ResolveDataPath(folder));
  // The error_code overloads end the loop at the first failure instead of throwing. Entries that
  // are folders, even one named "M31.TXT", are skipped.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string name = it->path().filename().string();
    if (StartsWithIgnoringCase(name, start) && HasTextExtension(name)) names.push_back(name);
  }
  // Sorting before the capacity check keeps the first kInfoFileIndexCapacity names in byte order,
  // whatever order the file system lists them in. Names that become equal after shortening are all
  // kept.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (static_cast<int32_t>(InfoFileIndex.size()) >= kInfoFileIndexCapacity) break;
    InfoFileIndex.push_back(InfoIndexName(name));
  }
  return static_cast<int32_t>(InfoFileIndex.size());
}

void LabelObjectGroup(int32_t group) {
  switch (group) {
    case kLabelGroupStars:
      ForEachMainStar([](int32_t i) { CombineLabel(kStar, i, 1); });
      break;
    case kLabelGroupConstellations:
      for (int32_t i = 0; i < ConstellationCount; ++i) CombineLabel(kConstellation, i, 1);
      break;
    case kLabelGroupPlanets:
      for (int32_t i = 0; i < BodyTable.count; ++i) CombineLabel(kBody, i, 1);
      for (int32_t i = 0; i < JupiterMoonCount; ++i) CombineLabel(kMoon, i, 1);
      if (StarTable.SlotCount() > SunStarIndex()) CombineLabel(kStar, SunStarIndex(), 1);
      break;
    case kLabelGroupWithText:
      LabelWithText();
      break;
    case kLabelGroupClear:
      ClearLabels();
      break;
    default:
      break;
  }
  // Runs for every group number, unknown ones included.
  InvalidateChart();
}

}  // namespace noctar
