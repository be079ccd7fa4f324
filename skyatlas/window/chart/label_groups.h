// Labels set for whole groups of objects (stars, constellations, planets, every object with an
// information text, or none), the rule by which a group adds to or restricts the labels shown,
// and the index of the information texts found in the text folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace noctar {

// Group numbers of LabelObjectGroup.
constexpr int32_t kLabelGroupStars = 1;
constexpr int32_t kLabelGroupConstellations = 4;
constexpr int32_t kLabelGroupPlanets = 5;
constexpr int32_t kLabelGroupWithText = 21;
constexpr int32_t kLabelGroupClear = 30;

// At most this many base names go into the info-file index.
constexpr int32_t kInfoFileIndexCapacity = 1100;

// The base names of the text files found by the last "with text" group, at most 8 characters
// each, in the order they were listed.
extern std::vector<std::string> InfoFileIndex;

// The new label bit of an object: current OR group bit, or current AND group bit when the
// label option 0x02 is set ("a group restricts").
uint16_t CombineLabelFlag(uint16_t current, uint16_t group);

// Sets or clears the labels of a group; an unknown group changes nothing. Invalidates the
// main window at the end.
void LabelObjectGroup(int32_t group);

// The index name of a listed file name: cut at its first dot, anything up to a last '\' or ':'
// dropped, at most 8 characters.
std::string InfoIndexName(const std::string& fileName);

// Fills InfoFileIndex from the text files ("*.TXT", any case) whose path starts with
// folderPrefix (a folder with its separator, or a folder and the start of a name); names
// sorted so the list does not depend on the file system. Returns the number stored.
int32_t BuildInfoFileIndex(const std::string& folderPrefix);

}  // namespace noctar
