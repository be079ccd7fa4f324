// The corona picture that the sky atlas draws around the Sun in a total eclipse: our own,
// computed, written as an uncompressed 24-bit bitmap file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace catalogue {

// The picture's file bytes: side x side pixels; the Sun's disc fills side / 2.29592 of it,
// the corona fades out before the square's edge.
std::vector<unsigned char> CoronaPictureBytes(int32_t side = 256);

// Writes "KORONA.BMP" (through a temporary file); throws on a write failure.
void WriteCoronaPicture(const std::string& path);

}  // namespace catalogue
