// Label: a caption on the form (CR LF or LF break lines). Labels take no focus; a click
// on one moves none. Transparent labels show what lies under them.
#pragma once

#include "platform/forms/control.h"

namespace forms {

class Label : public Control {
 public:
  // Designated initialisers must keep this order.
  struct Props {
    double left = 0, top = 0, width = 1215, height = 255;  // twips
    std::string caption{};
    Alignment alignment = Alignment::Left;
    bool autoSize = false;  // the label takes the size of its caption
    bool wordWrap = false;  // with autoSize: keeps its width and grows downwards
    BackStyle backStyle = BackStyle::Opaque;
    Colour backColor = kSysButtonFace;
    Colour foreColor = kSysButtonText;
    BorderStyle borderStyle = BorderStyle::None;
    Font font{};
    bool visible = true;
    bool enabled = true;
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
    DragMode dragMode = DragMode::Manual;
  };

  Label(Container& parent, std::string name, const Props& props);
  Label(Container& parent, std::string name, std::int16_t index, const Props& props);
  ~Label() override;

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& text);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  BackStyle backStyle() const { return backStyle_; }
  void setBackStyle(BackStyle s);
  Colour backColor() const { return backColor_; }
  void setBackColor(Colour c);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour c);
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle s);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  void setFontBold(bool on);
  void setFontSize(double points);
  void setFontUnderline(bool on);

  void setWidth(double v) override;
  void setHeight(double v) override;
  void setEnabled(bool v) override;

  // The run time's own.
  void paint(QWidget* on);

 private:
  void fit();
  std::string caption_{};
  Alignment alignment_;
  bool autoSize_, wordWrap_;
  BackStyle backStyle_;
  Colour backColor_, foreColor_;
  BorderStyle borderStyle_;
  Font font_{};
};

}  // namespace forms
