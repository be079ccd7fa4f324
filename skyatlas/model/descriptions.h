// French sentences for catalogue codes: a star's spectral class, a deep-sky object's class,
// and the one-line description of the object under the mouse.
#pragma once

#include <cstdint>
#include <string>

namespace noctar {

// The one-line description shown in the caption bar (at most 255 characters, UTF-8).
extern std::string StatusLineText;

std::string DescribeSpectralClass(const std::string& classText);
// "Type \"%s\" : %s", "Type \"%s\"" without a description, empty without a class text.
std::string DescribeDeepSkyType(int32_t index);
// Builds StatusLineText for the object.
void ComposeObjectStatusLine(int32_t kind, int32_t index);

}  // namespace noctar
