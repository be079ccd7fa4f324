// Frame: a container that groups controls (option buttons in a frame form one group),
// with a caption in its border, or no border at all. Its controls are placed in twips
// from its top left corner.
#pragma once

#include "platform/forms/control.h"

namespace forms {

class Frame : public Control, public Container {
 public:
  struct Props {
    double left = 0, top = 0, width = 1935, height = 1335;  // twips
    std::string caption{};
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    Colour backColor = kSysButtonFace;
    Colour foreColor = kSysButtonText;
    Font font{};
    bool visible = true;
    bool enabled = true;
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
  };

  Frame(Container& parent, std::string name, const Props& props);
  Frame(Container& parent, std::string name, std::int16_t index, const Props& props);

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& text);
  Colour backColor() const { return backColor_; }
  void setBackColor(Colour c);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour c);

  bool isWindowed() const override { return true; }
  Form& containerForm() override { return form(); }
  double unitTwipsX() const override { return 1.0; }
  double unitTwipsY() const override { return 1.0; }
  QWidget* inside() const override { return widget(); }
  Control* asControl() override { return this; }
  void paint(QWidget* on);

 private:
  std::string caption_{};
  BorderStyle borderStyle_;
  Colour backColor_, foreColor_;
  Font font_{};
};

}  // namespace forms
