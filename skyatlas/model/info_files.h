// Names and paths of the optional info text (".TXT") and picture (".BMP") of an object, in the
// folders the installation file names. Base names are at most 8 characters, upper case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace noctar {

// Builds the base name of the object (kinds 1, 2, 4, 5 and 8) and its path: picture 0 the
// text path, 1 a picture path; pictureList 1 searches the picture folders in order. Only
// letters, digits and '_' reach a name: nothing from a data file can change the folder.
void BuildInfoFileName(std::string& path, std::string& baseName, int32_t kind, int32_t index,
                       uint16_t picture, uint16_t pictureList);
// 1 when the file can be opened for reading.
uint16_t InfoFileExists(const std::string& path, uint16_t showCursor);
// 1 when one of the first count names equals baseName, A-Z and a-z taken alike.
uint16_t FindBaseNameInList(const std::string& baseName, const std::vector<std::string>& list,
                            int32_t count);

}  // namespace noctar
