/*
 * Turns the XPM images compiled into the program into pictures. One lookup serves the board tiles
 * by cell kind, one the slider knob and one the arrows, and each picks the hot variant when asked.
 */
#include "simulations/life/warrenfox/art.h"

#include <algorithm>

namespace {
#include "simulations/life/warrenfox/art/arrow_down.xpm"
#include "simulations/life/warrenfox/art/arrow_down_hot.xpm"
#include "simulations/life/warrenfox/art/arrow_up.xpm"
#include "simulations/life/warrenfox/art/arrow_up_hot.xpm"
#include "simulations/life/warrenfox/art/burrow.xpm"
#include "simulations/life/warrenfox/art/fox.xpm"
#include "simulations/life/warrenfox/art/fox_on_grazed.xpm"
#include "simulations/life/warrenfox/art/grazed.xpm"
#include "simulations/life/warrenfox/art/knob.xpm"
#include "simulations/life/warrenfox/art/knob_hot.xpm"
#include "simulations/life/warrenfox/art/meadow.xpm"
#include "simulations/life/warrenfox/art/rabbit.xpm"
#include "simulations/life/warrenfox/art/rabbit_in_burrow.xpm"
#include "simulations/life/warrenfox/art/rabbit_on_grazed.xpm"
}  // namespace

namespace warrenfox {

forms::Picture TilePicture(std::int16_t kind) {
  // Ordered by kind number. The kind is clamped to 0–7, so -3 shows the first tile and 9 the last.
  static const char* const* const tiles[] = {
      meadow_xpm, burrow_xpm, rabbit_xpm,           rabbit_in_burrow_xpm,
      fox_xpm,    grazed_xpm, rabbit_on_grazed_xpm, fox_on_grazed_xpm,
  };
  return forms::Picture::fromXpm(tiles[std::clamp<int>(kind, 0, 7)]);
}

forms::Picture KnobPicture(bool hot) {
  return forms::Picture::fromXpm(hot ? knob_hot_xpm : knob_xpm);
}

forms::Picture ArrowPicture(bool up, bool hot) {
  if (up) return forms::Picture::fromXpm(hot ? arrow_up_hot_xpm : arrow_up_xpm);
  return forms::Picture::fromXpm(hot ? arrow_down_hot_xpm : arrow_down_xpm);
}

}  // namespace warrenfox
