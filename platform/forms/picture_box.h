// PictureBox: a drawing surface (see Canvas) and a container of controls.
//
// With autoRedraw the drawing is kept and the box repaints itself. Without it, an
// exposed box (first shown, shown again, resized, refreshed) is erased to its
// background and raises Paint, whose handler draws again; a form's first showing paints
// its boxes before Activate, so that what Activate draws stays. Setting the picture to none
// clears the box and, without autoRedraw, raises Paint before setPicture returns.
// Drawing is clipped to the inside of the border.
#pragma once

#include "platform/forms/canvas.h"
#include "platform/forms/control.h"

class QImage;

namespace forms {

class PictureBox : public Control, public Container, public Canvas {
 public:
  struct Props {
    double left = 0, top = 0, width = 1215, height = 1215;  // twips, border included
    Picture picture{};
    bool autoRedraw = false;
    ScaleMode scaleMode = ScaleMode::Twips;
    BorderStyle borderStyle = BorderStyle::FixedSingle;  // a sunken border, 2 pixels
    Colour backColor = kSysButtonFace;
    Colour foreColor = kSysButtonText;
    Colour fillColor = kBlack;
    FillStyle fillStyle = FillStyle::Transparent;
    std::int16_t drawWidth = 1;
    DrawStyle drawStyle = DrawStyle::Solid;
    Font font{};
    bool visible = true;
    bool enabled = true;
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
  };

  PictureBox(Container& parent, std::string name, const Props& props);
  PictureBox(Container& parent, std::string name, std::int16_t index, const Props& props);
  ~PictureBox() override;

  bool autoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool on);
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle s);

  // The background picture (drawn at the top left, under the drawing).
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  // What the box shows now (background and drawing), as a picture.
  Picture image() const;

  void cls() override;
  void setBackColor(Colour c) override;
  void refresh() override;
  // An exclusive-or dotted focus rectangle, left/top/right/bottom in pixels (right and
  // bottom left out); drawing it twice at the same place removes it.
  void drawFocusRect(int left, int top, int right, int bottom);

  ClickHandler onPaint;

  bool isWindowed() const override { return true; }
  Form& containerForm() override { return form(); }
  double unitTwipsX() const override;
  double unitTwipsY() const override;
  double originX() const override { return scaleLeft(); }
  double originY() const override { return scaleTop(); }
  QWidget* inside() const override;
  Control* asControl() override { return this; }

  // The run time's own.
  const QImage& surface() const;
  void exposed();
  void scheduleExposure();
  // Runs a pending exposure now (a form's first showing paints before Activate).
  void flushExposure();
  void setPlaceTwips(double left, double top, double width, double height) override;
  double unitsX(int px) const override;
  double unitsY(int py) const override;
  void insideOffset(int* x, int* y) const override;

 protected:
  QPainter* beginDrawing() override;
  int insideWidthPixels() const override;
  int insideHeightPixels() const override;
  void paintBackground(QPainter& painter) override;
  QImage* directImage() override;
  void drawn(const QRect& rect) override;

 private:
  void resizeSurface();
  void drawnAll();
  // Drawing calls share one painter on the image, held until the image is replaced,
  // cleared as a whole or copied.
  void releasePainter() const;
  void paintOuter(QWidget* on);
  void paintInside(QWidget* on);
  int border() const;
  struct State;
  State* s_;
  bool autoRedraw_;
  BorderStyle borderStyle_;
  Picture picture_{};
};

}  // namespace forms
