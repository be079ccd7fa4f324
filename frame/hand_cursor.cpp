/*
 * Builds the hand cursor once from its XPM image, with the fingertip hot spot.
 */
#include "frame/hand_cursor.h"

#include "frame/hand_cursor.xpm"

namespace frame {

forms::Picture HandCursor() {
  static const forms::Picture hand = forms::Picture::fromXpm(hand_cursor_xpm).withHotSpot(6, 0);
  return hand;
}

}  // namespace frame
