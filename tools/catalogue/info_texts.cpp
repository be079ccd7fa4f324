/*
 * Turns a folder of UTF-8 info texts into the Latin-1 files of a target folder. CopyInfoTexts
 * lists both folders with InfoTextNames, deletes the target .TXT files whose base name the source
 * lacks, then passes each source file through ReadInfoText, which converts it with ToLatin1 and
 * enforces the dialog's line count and line length, and rewrites it with LF line ends. Any failure
 * throws std::runtime_error, possibly after some target texts were already removed or rewritten.
 */
#include "tools/catalogue/info_texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/catalogue/writer.h"

namespace catalogue {

std::vector<std::string> InfoTextNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path p = e.path();
    // The extension comparison is case-sensitive, so a file ending in ".txt" is not listed.
    if (e.is_regular_file() && p.extension() == ".TXT") names.push_back(p.stem().string());
  }
  // CopyInfoTexts relies on this order for its binary_search.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ReadInfoText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(f, line)) {
    // Drops the CR of a CRLF line end, so the output has LF ends only.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string latin1 = ToLatin1(line);
    // A '?' in the converted line that the source line lacks is taken as a character that did not
    // convert; a source line holding a literal '?' skips this check.
    if (latin1.find('?') != std::string::npos && line.find('?') == std::string::npos)
      throw std::runtime_error(path + ": a character outside Latin-1");
    // Measured on the converted line, so a two-byte UTF-8 character counts once.
    if (latin1.size() > static_cast<std::size_t>(InfoTextLineLength))
      throw std::runtime_error(path + ": line " + std::to_string(lines.size() + 1) +
                               " is longer than " + std::to_string(InfoTextLineLength));
    lines.push_back(latin1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Trailing blank lines were dropped first, so a file of only newlines counts as empty and
  // trailing blanks never count toward the 12 lines.
  if (lines.empty()) throw std::runtime_error(path + " is empty");
  if (lines.size() > static_cast<std::size_t>(InfoTextLines))
    throw std::runtime_error(path + " has more than " + std::to_string(InfoTextLines) + " lines");
  return lines;
}

int CopyInfoTexts(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  const std::vector<std::string> names = InfoTextNames(from);
  // A text no longer delivered goes; pictures stay.
  for (const std::string& old : InfoTextNames(to))
    if (!std::binary_search(names.begin(), names.end(), old))
      std::filesystem::remove(to + "/" + old + ".TXT");
  int copied = 0;
  for (const std::string& name : names) {
    const std::vector<std::string> lines = ReadInfoText(from + "/" + name + ".TXT");
    const std::string target = to + "/" + name + ".TXT";
    // Truncates any existing target of the same name.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
    if (!out.good()) throw std::runtime_error("cannot write " + target);
    ++copied;
  }
  return copied;
}

}  // namespace catalogue
