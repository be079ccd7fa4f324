// ComboBox: a drop-down list of texts (list-only: the user cannot type). Click follows a
// choice of the user and every setting of listIndex or text by the program.
#pragma once

#include <vector>

#include "platform/forms/control.h"

namespace forms {

class ComboBox : public Control {
 public:
  struct Props {
    double left = 0, top = 0, width = 1215, height = 315;  // twips (the height follows the font)
    ComboStyle style = ComboStyle::DropdownList;
    std::vector<std::string> items{};
    Colour backColor = kSysWindowBackground;
    Colour foreColor = kSysWindowText;
    Font font{};
    bool visible = true;
    bool enabled = true;
    std::int16_t tabIndex = -1;
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
  };

  ComboBox(Container& parent, std::string name, const Props& props);
  ComboBox(Container& parent, std::string name, std::int16_t index, const Props& props);
  ~ComboBox() override;

  // AddItem text [, index]: at the end, or before the entry index.
  void addItem(const std::string& text, std::int16_t index = -1);
  void removeItem(std::int16_t index);
  void clear();
  std::int16_t listCount() const;
  std::string list(std::int16_t index) const;
  // -1: nothing chosen. Throws Error(kErrInvalidProperty) for an index outside the list.
  std::int16_t listIndex() const { return listIndex_; }
  void setListIndex(std::int16_t index);
  // The chosen entry's text ("" when none). Setting it chooses the entry of that text;
  // a text not in the list throws Error(kErrPropertyReadOnly).
  std::string text() const;
  void setText(const std::string& text);

  Colour backColor() const { return backColor_; }
  void setBackColor(Colour c);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour c);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  std::int16_t tabIndex() const { return tabIndex_; }

  void setFocus();
  bool hasFocus() const;

  KeyHandler onKeyDown;
  KeyPressHandler onKeyPress;
  KeyHandler onKeyUp;
  ClickHandler onGotFocus;
  ClickHandler onLostFocus;
  ClickHandler onDropDown;

  bool isWindowed() const override { return true; }
  void setEnabled(bool v) override;
  void mousePressed(std::int16_t button, std::int16_t shift, int px, int py) override;
  // The run time's own: a choice of the user (from the list or by keys).
  void userChose(std::int16_t index);
  void editKey(std::int16_t keyCode, std::int16_t shift);
  // A typed character chooses the next entry that starts with it.
  void editChar(std::int16_t keyAscii);

 private:
  void restyle();
  void showIndex();
  std::vector<std::string> items_{};
  std::int16_t listIndex_ = -1;
  Colour backColor_, foreColor_;
  Font font_{};
  std::int16_t tabIndex_;
};

}  // namespace forms
