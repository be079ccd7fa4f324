// The printer: a Canvas on the page, in twips from the top left of the printable area
// (unless another scale is set). Output goes to the default printer (CUPS), or to a PDF
// file when the environment variable FORMS_PRINTER_PDF names one. Every failure (no
// printer, the file cannot be written) throws Error(kErrPrinter) with a description.
// A document starts with the first drawing; endDoc sends it, newPage starts a page.
#pragma once

#include "platform/forms/canvas.h"

namespace forms {

class Printer : public Canvas {
 public:
  ~Printer() override;

  // Paper size and printable size in twips.
  double width() const;
  double height() const;
  void newPage();
  void endDoc();
  void killDoc();
  // Twips per device pixel, across and down.
  double twipsPerPixelX() const;
  double twipsPerPixelY() const;
  std::int16_t page() const { return page_; }

  // The one printer object.
  static Printer& instance();

 protected:
  QPainter* beginDrawing() override;
  void endDrawing() override;
  int insideWidthPixels() const override;
  int insideHeightPixels() const override;
  QPaintDevice* metricsDevice() const override;
  double dashScale() const override;

 private:
  Printer();
  void ensureSetUp() const;
  struct State;
  State* s_;
  std::int16_t page_ = 0;
};

inline Printer& printer() {
  return Printer::instance();
}

}  // namespace forms
