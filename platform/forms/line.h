// Line: a straight line between two points of its container, placed by its end points
// (x1, y1)-(x2, y2) in the container's scale. Lines take no mouse input.
#pragma once

#include "platform/forms/control.h"

namespace forms {

class Line : public Control {
 public:
  struct Props {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    Colour borderColor = kSysWindowText;
    DrawStyle borderStyle = DrawStyle::Solid;
    std::int16_t borderWidth = 1;  // pixels
    bool visible = true;
  };

  Line(Container& parent, std::string name, const Props& props);
  Line(Container& parent, std::string name, std::int16_t index, const Props& props);

  double x1() const;
  double y1() const;
  double x2() const;
  double y2() const;
  void setX1(double v);
  void setY1(double v);
  void setX2(double v);
  void setY2(double v);
  // All four ends at once.
  void setEnds(double x1, double y1, double x2, double y2);

  Colour borderColor() const { return borderColor_; }
  void setBorderColor(Colour c);
  DrawStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(DrawStyle s);
  std::int16_t borderWidth() const { return borderWidth_; }
  void setBorderWidth(std::int16_t w);

  bool takesMouse() const override { return false; }
  void paint(QWidget* on);

 protected:
  void placeWidget() override;

 private:
  double x1Tw_, y1Tw_, x2Tw_, y2Tw_;
  Colour borderColor_;
  DrawStyle borderStyle_;
  std::int16_t borderWidth_;
};

}  // namespace forms
