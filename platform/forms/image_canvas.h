// A Canvas on an image of its own, in pixels (pictures drawn in code).
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/forms/canvas.h"

namespace forms::detail {

class ImageCanvas : public Canvas {
 public:
  ImageCanvas(int width, int height, Colour background, bool transparent);
  ~ImageCanvas() override;
  const QImage& image() const { return image_; }
  void cls() override;

 protected:
  QPainter* beginDrawing() override;
  void endDrawing() override;
  int insideWidthPixels() const override { return image_.width(); }
  int insideHeightPixels() const override { return image_.height(); }

 private:
  QImage image_;
  bool transparent_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace forms::detail
