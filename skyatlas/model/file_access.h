// Every file access of the sky atlas goes through ResolveDataPath: the installation file and
// the settings name folders and files with "\" and in upper case, as on the original platform;
// here "\" becomes "/" and each part of the path is matched without regard to case.
#pragma once

#include <cstdio>
#include <string>

namespace noctar {

// The path of an existing file or folder matching `path` (relative to the working folder or
// absolute); when nothing matches, the path with "/" separators as it is.
std::string ResolveDataPath(const std::string& path);
bool DataFileExists(const std::string& path);
// Opens a file for binary reading through ResolveDataPath; null when it cannot be opened.
std::FILE* OpenDataFile(const std::string& path);

}  // namespace noctar
