// OptionButton: one of a group of choices. The group is every option button of the same
// container (the form, a frame or a picture box): choosing one clears the others. Click
// follows a choice of the user and a change of value to true by the program.
#pragma once

#include "platform/forms/control.h"

namespace forms {

class OptionButton : public Control {
 public:
  struct Props {
    double left = 0, top = 0, width = 1215, height = 255;  // twips
    std::string caption{};
    bool value = false;
    Alignment alignment = Alignment::Left;  // Right: the button on the right of the caption
    Colour backColor = kSysButtonFace;
    Colour foreColor = kSysButtonText;
    Font font{};
    bool visible = true;
    bool enabled = true;
    std::int16_t tabIndex = -1;
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
  };

  OptionButton(Container& parent, std::string name, const Props& props);
  OptionButton(Container& parent, std::string name, std::int16_t index, const Props& props);

  bool value() const { return value_; }
  // True clears the other buttons of the group and raises Click (when it was false).
  void setValue(bool on);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& text);
  Colour backColor() const { return backColor_; }
  void setBackColor(Colour c);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour c);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  std::int16_t tabIndex() const { return tabIndex_; }

  void setFocus();

  KeyHandler onKeyDown;
  KeyPressHandler onKeyPress;
  KeyHandler onKeyUp;
  ClickHandler onGotFocus;
  ClickHandler onLostFocus;

  bool isWindowed() const override { return true; }
  void mouseReleased(std::int16_t button, std::int16_t shift, int px, int py, bool inside) override;
  void setEnabled(bool v) override;
  void paint(QWidget* on);

 private:
  std::string caption_{};
  bool value_;
  Alignment alignment_;
  Colour backColor_, foreColor_;
  Font font_{};
  std::int16_t tabIndex_;
  void restyle();
};

}  // namespace forms
