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
#include <cstdint>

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

// The knob's own handlers, each program passing its pictures, drag state and
// rule:
//
//   MouseDown: frame::PressKnob(Image1, Image2(0).picture(), button, x, drag.grabX);
//   MouseMove: ShowKnob(0);
//              frame::MoveKnobLeft(Image1, [&](float left) {
//                return MoveKnob(left, x, leftHeld, drag); });
//   MouseUp:   frame::ReleaseKnob(Image1, Image2(1).picture());
//
// A press with the left button shows the active picture and notes where the
// pointer lies inside the knob; other buttons do nothing.
void PressKnob(forms::Image& knob, const forms::Picture& active, std::int16_t button, float pointer,
               float& grab);
// Gives the knob the left edge (or top edge) that the rule makes of its present
// one, moving it only when the edge changes; gives the new edge.
template <class Rule>
float MoveKnobLeft(forms::Image& knob, Rule rule) {
  const auto left = static_cast<float>(knob.left());
  const float moved = rule(left);
  if (moved != left) knob.setLeft(moved);
  return moved;
}
template <class Rule>
float MoveKnobTop(forms::Image& knob, Rule rule) {
  const auto top = static_cast<float>(knob.top());
  const float moved = rule(top);
  if (moved != top) knob.setTop(moved);
  return moved;
}
// The release shows the resting picture and repaints the knob at once.
void ReleaseKnob(forms::Image& knob, const forms::Picture& rest);

// 32 x 32 knob pictures, transparent around the disc: a filled disc 15 pixels
// across, whose centre pixel (16, 16) lies on the track line when the knob sits
// on its track; a larger disc with a white rim.
forms::Picture KnobDisc(forms::Colour colour);
forms::Picture RimmedKnobDisc(forms::Colour colour);

}  // namespace frame
