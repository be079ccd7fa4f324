// Slider knobs: an image dragged with the left button along its track. Every
// program keeps its own drag state and track ends and states them here:
//
//   const float moved = frame::DragKnob(left, x, leftHeld, drag.grabX, drag.lastX,
//                                       kKnobMinLeft, kKnobMaxLeft);
//   if (moved != left) Image1.setLeft(moved);
//
// A vertical knob passes its top edge and the pointer's y.
#pragma once

#include <concepts>

#include "platform/forms/image.h"
#include "platform/forms/picture.h"
#include "platform/forms/types.h"

namespace frame {

// One mouse move over a knob. edge: the knob's edge along its track; pointer: the
// pointer's position inside the knob; grab: where it was inside the knob when the
// left button went down; last: the pointer at the last move that shifted the knob
// (one for all knobs of a form, never reset; updated here). With the left button
// held the edge follows the pointer, keeping the grab point under it, when the
// pointer differs from last and the edge has yet to reach the end it moves
// toward; in every case the edge is then held between min and max. Gives the new
// edge.
template <std::floating_point Edge>
Edge DragKnob(Edge edge, float pointer, bool leftHeld, float grab, float& last, Edge min,
              Edge max) {
  if (leftHeld) {
    // Two guarded steps, each reading the edge anew: a move back to the last
    // step's place does nothing, and the knob stops pushing at its ends.
    if (last < pointer && edge < max) {
      last = pointer;
      edge = edge - grab + pointer;
    }
    if (last > pointer && edge > min) {
      last = pointer;
      edge = edge - grab + pointer;
    }
  }
  if (edge > max) edge = max;
  if (edge < min) edge = min;
  return edge;
}

// Gives the knob this picture, unless it shows it already (a knob moved over
// again and again is not repainted each time).
void ShowKnob(forms::Image& knob, const forms::Picture& picture);

// 32 x 32 knob pictures, transparent around the disc: a filled disc 15 pixels
// across, whose centre pixel (16, 16) lies on the track line when the knob sits
// on its track; a larger disc with a white rim.
forms::Picture KnobDisc(forms::Colour colour);
forms::Picture RimmedKnobDisc(forms::Colour colour);

}  // namespace frame
