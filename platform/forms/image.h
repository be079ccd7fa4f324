// Image: shows a picture (transparent where the picture is). Without stretch the control
// takes the picture's size when a picture is set; with stretch the picture fills the
// control. With dragMode Automatic, a press drags the image's outline and the release
// raises DragDrop(source = this image) on the control under the pointer; a plain click
// drops it on itself.
#pragma once

#include "platform/forms/control.h"

namespace forms {

class Image : public Control {
 public:
  struct Props {
    double left = 0, top = 0, width = 495, height = 495;  // twips
    Picture picture{};
    bool stretch = false;
    BorderStyle borderStyle = BorderStyle::None;
    bool visible = true;
    bool enabled = true;
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
    DragMode dragMode = DragMode::Manual;
  };

  Image(Container& parent, std::string name, const Props& props);
  Image(Container& parent, std::string name, std::int16_t index, const Props& props);

  const Picture& picture() const { return picture_; }
  // image.setPicture(other.picture()) copies another image's picture.
  void setPicture(const Picture& p);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle s);

  void paint(QWidget* on);

 private:
  void fit();
  Picture picture_{};
  bool stretch_;
  BorderStyle borderStyle_;
};

}  // namespace forms
