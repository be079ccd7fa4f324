// The simulation frame: what every simulation's main form shares. It places the
// form from the command line, colours the close label "Quitter" red while the
// mouse is over it and white again over the bare form, and ends the program on
// a click on that label or on Esc.
//
// A program chooses its variant in one place, the Variant it gives the frame,
// and calls Install() last in its form's constructor, after setting its own
// handlers (the frame runs before them):
//
//   frmMain::frmMain()
//       : forms::Form(frame::MainFormProps(8790, 5775)),
//         lblClose(*this, "lblClose", frame::CloseLabelProps(8100, 5460)),
//         frame_(*this, &lblClose) {
//     onLoad = [this] { Form_Load(); };            // placement already done
//     onMouseMove = [this](auto...) { lblStart.setForeColor(forms::kWhite); };
//     frame_.Install();
//   }
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"

namespace frame {

// The variants in use: the frame as it stands (most programs); no placement
// (Hoistline, which always opens centred; Wavefield1, which reads its longer
// command line itself); no Esc and its own quit-label colours (Fraktor1); its
// own quit-label colours (Wavefield1). A form without a start position (Dizar)
// sets startPosition Manual in its props.
struct Variant {
  // Load begins with PlaceFormFromCommandLine. Off: the form always opens at its
  // start position (or the program reads the command line itself).
  bool placeFromCommandLine = true;
  // Key preview on, and Esc ends the program whatever control has the focus.
  // Off: key preview off, and the frame leaves the keys alone.
  bool escapeEnds = true;
  // The frame colours the close label (red under the mouse, white over the bare
  // form). Off: the program colours its quit label itself; a click on it still
  // ends the program.
  bool colourCloseLabel = true;
};

// The main form's common declarations: borderless, black, fixed size in twips,
// centred, key preview on, not in the taskbar.
forms::Form::Props MainFormProps(double width, double height, const std::string& caption = {});
// The close label "Quitter" at its place (twips): white, underlined 8.25 pt on a
// transparent background, sized to its caption, with the hand pointer.
forms::Label::Props CloseLabelProps(double left, double top);
// A clickable label with the close label's look and another caption.
forms::Label::Props LinkLabelProps(double left, double top, const std::string& caption);
// The headline: white, bold 13.5 pt, transparent, sized to its caption.
forms::Label::Props HeadlineProps(double left, double top, const std::string& caption);
// The grey separator line, 2 pixels wide.
forms::Line::Props SeparatorProps(double x1, double y1, double x2, double y2);

inline constexpr forms::Colour kCloseLabelHot = forms::kRed;
inline constexpr forms::Colour kCloseLabelCold = forms::kWhite;
inline constexpr forms::Colour kSeparatorColour = forms::kGrey;
inline constexpr std::int16_t kEscape = 27;

class SimulationFrame {
 public:
  // closeLabel may be null for a program without one.
  SimulationFrame(forms::Form& form, forms::Label* closeLabel, Variant variant = {});
  SimulationFrame(const SimulationFrame&) = delete;
  SimulationFrame& operator=(const SimulationFrame&) = delete;

  // Wires the frame's handlers in front of the program's own: Load (placement),
  // the form's MouseMove (close label white), KeyPress (Esc), and the close
  // label's Click (end) and MouseMove (red). Call it once, last in the form's
  // constructor: a handler set after it replaces the frame's.
  void Install();

  // Moves the form to the left and top twips given on the command line; does
  // nothing when the command line is empty (or the variant has no placement).
  void PlaceFormFromCommandLine();
  // Red when hot, else white. Does nothing without a close label or when the
  // program colours its own.
  void SetCloseLabelHot(bool hot);
  // Ends the program at once: no further handler runs, nothing is saved.
  [[noreturn]] static void EndProgram();

  const Variant& variant() const { return variant_; }

 private:
  forms::Form& form_;
  forms::Label* closeLabel_;
  Variant variant_;
  bool installed_ = false;
};

}  // namespace frame
