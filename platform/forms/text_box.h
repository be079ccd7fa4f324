// TextBox: one line of text that the user types into.
//
// Event order for a key: KeyDown (form first when it previews keys) -> KeyPress (form
// first; keyAscii 0 discards the key) -> the box's own edit -> Change (when the text
// changed) -> KeyUp. Change also follows text written by the program, but not a write
// of the same text, which leaves the caret where it is. maxLength limits typing and
// cuts written text.
#pragma once

#include "platform/forms/control.h"

class QString;

namespace forms {

class TextBox : public Control {
 public:
  struct Props {
    double left = 0, top = 0, width = 1215, height = 285;  // twips
    std::string text{};
    Alignment alignment = Alignment::Left;
    std::int32_t maxLength = 0;  // 0: no limit (characters)
    bool locked = false;         // read-only, still takes the focus
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    Colour backColor = kSysWindowBackground;
    Colour foreColor = kSysWindowText;
    Font font{};
    bool visible = true;
    bool enabled = true;
    std::int16_t tabIndex = -1;  // -1: the order of creation
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
  };

  TextBox(Container& parent, std::string name, const Props& props);
  TextBox(Container& parent, std::string name, std::int16_t index, const Props& props);
  ~TextBox() override;

  // Text (UTF-8). Writing a different text raises Change before setText returns and puts
  // the caret at the start; writing the same text does nothing.
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // Caret and selection, in characters. A start past the end is the end.
  std::int32_t selStart() const;
  void setSelStart(std::int32_t start);
  std::int32_t selLength() const;
  void setSelLength(std::int32_t length);
  std::string selText() const;
  // Replaces the selection (raises Change when the text changes).
  void setSelText(const std::string& text);

  std::int32_t maxLength() const { return maxLength_; }
  void setMaxLength(std::int32_t n);
  bool locked() const { return locked_; }
  void setLocked(bool on);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a);
  Colour backColor() const { return backColor_; }
  void setBackColor(Colour c);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour c);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  std::int16_t tabIndex() const { return tabIndex_; }

  void setFocus();
  bool hasFocus() const;

  ClickHandler onChange;
  KeyHandler onKeyDown;
  KeyPressHandler onKeyPress;
  KeyHandler onKeyUp;
  ClickHandler onGotFocus;
  ClickHandler onLostFocus;

  bool isWindowed() const override { return true; }
  void setEnabled(bool v) override;

  // The run time's own: the box's edit for one key that passed KeyPress, and for the
  // keys that move the caret or delete (KeyDown).
  void editChar(std::int16_t keyAscii);
  void editKey(std::int16_t keyCode, std::int16_t shift);
  void mousePressed(std::int16_t button, std::int16_t shift, int px, int py) override;
  void mouseMoved(std::int16_t buttons, std::int16_t shift, int px, int py) override;

 private:
  void replaceSelection(const std::u16string& with);
  void changed();
  void restyle();
  QString current() const;
  std::string text_{};
  std::int32_t maxLength_;
  bool locked_;
  Alignment alignment_;
  Colour backColor_, foreColor_;
  Font font_{};
  std::int16_t tabIndex_;
  int dragAnchor_ = -1;
};

}  // namespace forms
