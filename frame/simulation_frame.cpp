/*
 * Builds the props that the simulations' main forms, labels and lines share, and the
 * SimulationFrame that puts its own steps in front of a form's handlers. Install moves each
 * handler the program has already set into a wrapper that runs the frame's step first and then
 * that handler. The Variant flags choose which wrappers are installed.
 */
#include "frame/simulation_frame.h"

#include <utility>

#include "frame/hand_cursor.h"
#include "frame/placement.h"
#include "platform/forms/application.h"
#include "platform/forms/command_line.h"

namespace frame {

forms::Form::Props MainFormProps(double width, double height, const std::string& caption) {
  forms::Form::Props props;
  props.caption = caption;
  props.width = width;
  props.height = height;
  props.startPosition = forms::StartPosition::CenterScreen;
  props.backColor = forms::kBlack;
  props.keyPreview = true;
  props.showInTaskbar = false;
  return props;
}

forms::Label::Props LinkLabelProps(double left, double top, const std::string& caption) {
  forms::Label::Props props;
  props.left = left;
  props.top = top;
  props.caption = caption;
  props.autoSize = true;
  props.backStyle = forms::BackStyle::Transparent;
  props.foreColor = kCloseLabelCold;
  props.font.name = "MS Sans Serif";
  props.font.size = 8.25;
  props.font.underline = true;
  props.mousePointer = forms::MousePointer::Custom;
  props.mouseIcon = HandCursor();
  return props;
}

forms::Label::Props CloseLabelProps(double left, double top) {
  return LinkLabelProps(left, top, "Quitter");
}

forms::Label::Props HeadlineProps(double left, double top, const std::string& caption) {
  forms::Label::Props props;
  props.left = left;
  props.top = top;
  props.caption = caption;
  props.autoSize = true;
  props.backStyle = forms::BackStyle::Transparent;
  props.foreColor = forms::kWhite;
  props.font.name = "MS Sans Serif";
  props.font.size = 13.5;
  props.font.bold = true;
  return props;
}

forms::Line::Props SeparatorProps(double x1, double y1, double x2, double y2) {
  forms::Line::Props props;
  props.x1 = x1;
  props.y1 = y1;
  props.x2 = x2;
  props.y2 = y2;
  props.borderColor = kSeparatorColour;
  props.borderWidth = 2;
  return props;
}

SimulationFrame::SimulationFrame(forms::Form& form, forms::Label* closeLabel, Variant variant)
    : form_(form), closeLabel_(closeLabel), variant_(variant) {}

void SimulationFrame::Install() {
  // A second call would wrap the frame's wrappers again and run each frame step twice, so the flag
  // makes later calls do nothing.
  if (installed_) return;
  installed_ = true;

  form_.onLoad = [this, own = std::move(form_.onLoad)] {
    if (variant_.placeFromCommandLine) PlaceFormFromCommandLine();
    if (own) own();
  };

  if (variant_.colourCloseLabel && closeLabel_) {
    form_.onMouseMove = [this, own = std::move(form_.onMouseMove)](
                            std::int16_t button, std::int16_t shift, double x, double y) {
      SetCloseLabelHot(false);
      if (own) own(button, shift, x, y);
    };
    // The frame changes the colour only from these two handlers, so moving over other controls
    // leaves it as it was.
    closeLabel_->onMouseMove = [this, own = std::move(closeLabel_->onMouseMove)](
                                   std::int16_t button, std::int16_t shift, double x, double y) {
      SetCloseLabelHot(true);
      if (own) own(button, shift, x, y);
    };
  }

  // Click is replaced, not chained: a Click handler the program set on the close label is dropped,
  // and the click ends the program whatever the colour flag says.
  if (closeLabel_) closeLabel_->onClick = [] { EndProgram(); };

  // Key preview follows the flag, so with escapeEnds off the form no longer sees keys before the
  // focused control.
  form_.setKeyPreview(variant_.escapeEnds);
  if (variant_.escapeEnds) {
    form_.onKeyPress = [own = std::move(form_.onKeyPress)](std::int16_t& keyAscii) {
      // Esc ends the program before the program's own handler could see it; other keys pass on
      // unchanged.
      if (keyAscii == kEscape) EndProgram();
      if (own) own(keyAscii);
    };
  }
}

void SimulationFrame::PlaceFormFromCommandLine() {
  // Checked here too because the method is public and can be called outside Install's Load
  // wrapper.
  if (!variant_.placeFromCommandLine) return;
  const auto position = PlacementFromCommandLine(forms::CommandLine());
  if (!position) return;
  form_.move(position->left, position->top);
}

void SimulationFrame::SetCloseLabelHot(bool hot) {
  if (!closeLabel_ || !variant_.colourCloseLabel) return;
  closeLabel_->setForeColor(hot ? kCloseLabelHot : kCloseLabelCold);
}

void SimulationFrame::EndProgram() {
  forms::end();
}

}  // namespace frame
