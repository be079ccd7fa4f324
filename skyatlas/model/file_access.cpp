/*
 * Maps a path written with backslashes and in any letter case onto a file or folder that exists.
 * ResolveDataPath first turns every "\" into "/" and returns the path unchanged if it already
 * exists. Otherwise it walks the path one part at a time, keeping an exact match or else taking a
 * directory entry whose name matches without regard to ASCII case. DataFileExists and OpenDataFile
 * both resolve through it, so their callers never need the case used on disk.
 */
#include "skyatlas/model/file_access.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace noctar {

namespace {

namespace fs = std::filesystem;

// Only ASCII a-z are folded, so bytes of 128 and over must match exactly.
char FoldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// Splits at every '/' and keeps empty parts: "/A//B/" gives "", "A", "", "B", "". The caller skips
// the empty parts.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

std::string ResolveDataPath(const std::string& path) {
  std::string mapped = path;
  for (char& c : mapped)
    if (c == '\\') c = '/';
  if (mapped.empty()) return mapped;
  std::error_code ec;
  // The error_code overloads never throw; a failing check simply counts as not existing.
  if (fs::exists(mapped, ec)) return mapped;

  // SplitPath turns the leading '/' into an empty part that is skipped, so the root has to be
  // seeded here.
  bool absolute = mapped[0] == '/';
  fs::path current = absolute ? fs::path("/") : fs::path();
  for (const std::string& part : SplitPath(mapped)) {
    if (part.empty() || part == ".") continue;
    // ".." is appended without a lookup and names the parent of whatever has been matched so far.
    if (part == "..") {
      current /= part;
      continue;
    }
    fs::path exact = current / part;
    if (fs::exists(exact, ec)) {
      current = exact;
      continue;
    }
    // An empty path cannot be listed, so the working folder is listed as ".".
    fs::path folder = current.empty() ? fs::path(".") : current;
    bool found = false;
    // Takes the first matching entry the iterator yields. A folder that cannot be listed leaves
    // found false. Example: "INFOS/ORION.TXT" with Infos/Orion.txt on disk first becomes "Infos",
    // then "Infos/Orion.txt".
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (SameIgnoringCase(name, part)) {
        current /= name;
        found = true;
        break;
      }
    }
    // A part with no match gives back the whole mapped path, not the part matched so far.
    if (!found) return mapped;
  }
  return current.string();
}

bool DataFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(ResolveDataPath(path), ec);
}

std::FILE* OpenDataFile(const std::string& path) {
  std::string resolved = ResolveDataPath(path);
  std::error_code ec;
  // A folder is refused here, so it is never returned as an open file.
  if (resolved.empty() || fs::is_directory(resolved, ec)) return nullptr;
  return std::fopen(resolved.c_str(), "rb");
}

}  // namespace noctar
