// The object info texts delivered with the catalogue: kept in the repository as UTF-8 files
// named by the atlas's rules (tools/catalogue/infos/NAME.TXT) and copied into the data
// folder's INFOS/ as the Latin-1 text the atlas reads.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// What the info window shows whole: 12 lines of 220 dialog units, 55 characters of its
// fixed-pitch font (the window reads up to 89 characters a line but cuts them at its edge).
constexpr int InfoTextLines = 12;
constexpr int InfoTextLineLength = 55;

// Base names ("M31") of the .TXT files in a folder, sorted.
std::vector<std::string> InfoTextNames(const std::string& folder);

// Reads one source text and returns it as Latin-1 lines; throws std::runtime_error naming the
// file when it cannot be read, is empty, has more lines than the dialog shows, a line longer
// than it shows, or a character outside Latin-1.
std::vector<std::string> ReadInfoText(const std::string& path);

// Copies every text of the source folder into the target folder and removes the target's texts
// that the source no longer has; returns how many were copied. Pictures are left alone.
int CopyInfoTexts(const std::string& from, const std::string& to);

}  // namespace catalogue
