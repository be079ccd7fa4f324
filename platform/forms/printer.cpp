/*
 * Turns the Canvas drawing calls into printed pages. The first size query or drawing call sets up
 * a Qt printer, and the first drawing also opens a painter on it. newPage adds pages, endDoc
 * finishes and sends the document, and killDoc drops it. Both the printer and the painter live in
 * State until endDoc or killDoc, so each document is set up afresh and reads FORMS_PRINTER_PDF
 * again. Sizes come from the page layout at 600 dots per inch, which is 2.4 twips per device
 * pixel.
 */
#include "platform/forms/printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <memory>

#include "platform/forms/detail.h"

namespace forms {

namespace {
constexpr int kResolution = 600;  // dots per inch of the page

[[noreturn]] void fail(const std::string& why) {
  throw Error(kErrPrinter, "Erreur d'imprimante : " + why);
}
}  // namespace

struct Printer::State {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
};

Printer::Printer() : s_(new State) {
  setForeColor(kBlack);
  Canvas::setBackColor(kWhite);
  setTwipsPerPixel(1440.0 / kResolution, 1440.0 / kResolution);
}

Printer::~Printer() {
  delete s_;
}

Printer& Printer::instance() {
  static Printer* p = new Printer;  // lives to the end of the program
  return *p;
}

// Builds the printer only when none exists. It is stored only after every check passes, so a
// failure throws, leaves nothing behind, and lets the next call try again.
void Printer::ensureSetUp() const {
  if (s_->printer) return;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setResolution(kResolution);
  printer->setFullPage(false);
  const char* pdf = std::getenv("FORMS_PRINTER_PDF");
  if (pdf && *pdf) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromLocal8Bit(pdf));
    printer->setPageSize(QPageSize(QPageSize::A4));
  } else {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
      if (all.isEmpty()) fail("aucune imprimante n'est installée.");
      info = all.first();
    }
    printer->setPrinterName(info.printerName());
    if (!printer->isValid())
      fail("l'imprimante « " + info.printerName().toStdString() + " » ne répond pas.");
  }
  s_->printer = std::move(printer);
}

double Printer::width() const {
  ensureSetUp();
  // Points times 20 gives twips: a page 612 points wide is 12240 twips.
  return s_->printer->pageLayout().fullRectPoints().width() * 20.0;
}

double Printer::height() const {
  ensureSetUp();
  return s_->printer->pageLayout().fullRectPoints().height() * 20.0;
}

double Printer::twipsPerPixelX() const {
  ensureSetUp();
  return 1440.0 / s_->printer->resolution();
}

double Printer::twipsPerPixelY() const {
  return twipsPerPixelX();
}

int Printer::insideWidthPixels() const {
  ensureSetUp();
  return s_->printer->pageLayout().paintRectPixels(s_->printer->resolution()).width();
}

int Printer::insideHeightPixels() const {
  ensureSetUp();
  return s_->printer->pageLayout().paintRectPixels(s_->printer->resolution()).height();
}

QPaintDevice* Printer::metricsDevice() const {
  ensureSetUp();
  return s_->printer.get();
}

double Printer::dashScale() const {
  // The page's dots per inch over 96: 600 / 96 = 6.25.
  return kResolution / 96.0;
}

QPainter* Printer::beginDrawing() {
  ensureSetUp();
  if (!s_->painter) {
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(s_->printer.get())) {
      // Dropping the printer makes the next drawing set it up again, instead of reusing one whose
      // document failed to begin.
      s_->printer.reset();
      fail("le document ne peut pas être commencé.");
    }
    s_->painter = std::move(painter);
    page_ = 1;
  }
  return s_->painter.get();
}

// The painter stays open between drawing calls; only endDoc or killDoc ends it.
void Printer::endDrawing() {}

void Printer::newPage() {
  // Starts the document first, so a newPage before any drawing still opens one and moves to page
  // 2.
  beginDrawing();
  if (!s_->printer->newPage()) fail("la page suivante ne peut pas être commencée.");
  ++page_;
  setCurrentX(0);
  setCurrentY(0);
}

void Printer::endDoc() {
  if (!s_->painter) return;
  bool ok = s_->painter->end();
  s_->painter.reset();
  // The state is read before the printer is reset, and the throw waits until all state is cleared,
  // so the next drawing begins a fresh document even after a failure.
  bool error = s_->printer->printerState() == QPrinter::Error;
  s_->printer.reset();
  page_ = 0;
  setCurrentX(0);
  setCurrentY(0);
  if (!ok || error) fail("le document n'a pas pu être imprimé.");
}

void Printer::killDoc() {
  if (s_->printer) s_->printer->abort();
  if (s_->painter) s_->painter->end();
  s_->painter.reset();
  s_->printer.reset();
  page_ = 0;
}

}  // namespace forms
