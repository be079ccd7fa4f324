// Shape: a rectangle, square, oval, circle or rounded box with a border and a fill.
// Squares and circles take the shorter side and are centred in the control. Shapes take
// no mouse input.
#pragma once

#include "platform/forms/control.h"

namespace forms {

class Shape : public Control {
 public:
  struct Props {
    double left = 0, top = 0, width = 1215, height = 615;  // twips
    ShapeKind shape = ShapeKind::Rectangle;
    BackStyle backStyle = BackStyle::Transparent;
    Colour backColor = kSysWindowBackground;
    Colour borderColor = kSysWindowText;
    DrawStyle borderStyle = DrawStyle::Solid;  // Invisible: no border
    std::int16_t borderWidth = 1;              // pixels
    Colour fillColor = kBlack;
    FillStyle fillStyle = FillStyle::Transparent;
    bool visible = true;
  };

  Shape(Container& parent, std::string name, const Props& props);
  Shape(Container& parent, std::string name, std::int16_t index, const Props& props);

  ShapeKind shape() const { return p_.shape; }
  void setShape(ShapeKind k);
  BackStyle backStyle() const { return p_.backStyle; }
  void setBackStyle(BackStyle s);
  Colour backColor() const { return p_.backColor; }
  void setBackColor(Colour c);
  Colour borderColor() const { return p_.borderColor; }
  void setBorderColor(Colour c);
  DrawStyle borderStyle() const { return p_.borderStyle; }
  void setBorderStyle(DrawStyle s);
  std::int16_t borderWidth() const { return p_.borderWidth; }
  void setBorderWidth(std::int16_t w);
  Colour fillColor() const { return p_.fillColor; }
  void setFillColor(Colour c);
  FillStyle fillStyle() const { return p_.fillStyle; }
  void setFillStyle(FillStyle s);

  bool takesMouse() const override { return false; }
  void paint(QWidget* on);

 private:
  Props p_;
};

}  // namespace forms
