// The common questions about any object, addressed by kind and index: label and drawn bits,
// position, screen point, magnitude; the deep-sky type values; the shown state of the
// constellation figures. Out-of-range kinds and indices answer "no value".
#pragma once

#include <cstdint>

namespace noctar {

uint16_t IsObjectLabelled(int32_t kind, int32_t index);
// Sets the label bit to the lowest bit of flag; the Sun's star slot and body 0 go together.
void SetObjectLabelled(int32_t kind, int32_t index, uint16_t flag);
uint16_t IsObjectOnChart(int32_t kind, int32_t index);
// First value in hours (right ascension or longitude / 15), second in degrees. Bodies are
// computed first where their position is not up to date. NoValueMark for an unknown object.
void GetObjectPosition(int32_t kind, int32_t index, double& first, double& second);
// The last drawn screen point; NoValueMark when never drawn or unknown.
void GetObjectScreenPoint(int32_t kind, int32_t index, int32_t& x, int32_t& y);

int16_t GetDeepSkyMagnitude(int32_t index);  // thousandths; -32222 none
double GetDeepSkyDistance(int32_t index);    // parsecs; 0.0 none
// Both extents in arcseconds; for a type without extents nothing is written.
void GetDeepSkyDimensions(int32_t index, double& first, double& second);
// Magnitudes; -32.222 none.
double GetObjectMagnitude(int32_t kind, int32_t index);

// Mode 0 hides every figure, 2 shows every defined one, 1 only recomputes the summary
// (display options: 0 none shown, 1 some, 2 all).
void UpdateConstellationShowState(int32_t mode);

void SwapLongs(int32_t& a, int32_t& b);
void SwapDoubles(double& a, double& b);

}  // namespace noctar
