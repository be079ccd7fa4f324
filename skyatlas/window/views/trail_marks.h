// The marks of a planet-trail run: each shown body's small picture moved to its new place, the
// trail of dots or lines it leaves, and outside the sky chart the lines from the Earth, the
// elongation arcs with their angles and the distances. What moves is drawn by exclusive or and
// removed by drawing it again; the body records remember what is on the screen.
#pragma once

#include <cstdint>

namespace noctar {

struct BodyRecord;

// mode 1: the first step (nothing removed); mode 2: the last step's marks removed and the new
// ones drawn.
void DrawTrailMarks(int32_t mode);
// How many first and further steps have been drawn (for tests).
struct TrailMarkCount {
  int32_t first = 0;
  int32_t further = 0;
};
extern TrailMarkCount TrailMarksDrawn;

// Body flag bits that record what the trail marks left on the screen.
namespace trail_flags {
constexpr uint32_t PictureShown = 0x80;
constexpr uint32_t EarthLine = 0x100;
constexpr uint32_t Arc = 0x200;
constexpr uint32_t Distance = 0x8000;
}  // namespace trail_flags

// The trail state kept in a body record's drawing area.
struct TrailMarkState {
  double previousPhase = 0;  // the Moon's phase angle at the last step
  int32_t previousX = 0, previousY = 0;
  int32_t lineEndX = 0, lineEndY = 0;  // the Earth's record: the Earth's point
  int32_t arc[8] = {};                 // box left, top, right, bottom; start x, y; end x, y
  int32_t angleX = 0, angleY = 0;
  int32_t angle = 0;
  float distance = 0;
  int32_t distanceX = 0, distanceY = 0;
};
TrailMarkState ReadTrailMarkState(const BodyRecord& b);
void WriteTrailMarkState(BodyRecord& b, const TrailMarkState& s);

}  // namespace noctar
