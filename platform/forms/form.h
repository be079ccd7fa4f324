// Form: a program's window. A program derives its main form from Form, declares its
// controls as members (in stacking order: later ones lie above earlier ones) and sets
// their event handlers in its constructor. See README.md for an example.
//
// Forms are borderless, of a fixed size in twips, not shown in the taskbar, centred on
// the screen unless placed (startPosition Manual, or move() before showing). show()
// raises Load first (when the form is not loaded yet), then shows the form and raises
// Activate on its first showing. With keyPreview the form's KeyDown, KeyPress and KeyUp
// see every key before the control that has the focus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"

class QRegion;

namespace forms {

class OptionButton;
class Timer;

class Form : public Container {
 public:
  struct Props {
    std::string caption{};
    double width = 4800, height = 3600;  // twips, outside (the form has no border)
    double left = 0, top = 0;            // twips, when startPosition is Manual
    StartPosition startPosition = StartPosition::CenterScreen;
    Colour backColor = kSysButtonFace;
    Colour foreColor = kSysButtonText;
    Picture picture{};  // background picture, at the top left
    bool keyPreview = false;
    bool showInTaskbar = false;
    // The scale of the form's inside for its controls: twips, pixels, or one of its own
    // (User) in which the inside measures scaleWidth x scaleHeight units.
    ScaleMode scaleMode = ScaleMode::Twips;
    double scaleWidth = 0, scaleHeight = 0;
    Font font{};
    MousePointer mousePointer = MousePointer::Default;
    Picture mouseIcon{};
  };

  explicit Form(const Props& props);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Load (raises onLoad once), show (Load first; Activate on the first showing), hide.
  void load();
  void show();
  void hide();
  bool loaded() const { return loaded_; }
  bool isVisible() const;

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& text);
  // Place and size in twips on the screen.
  double left() const;
  double top() const;
  double width() const;
  double height() const;
  void move(double left, double top);
  void move(double left, double top, double width, double height);

  Colour backColor() const { return backColor_; }
  void setBackColor(Colour c);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour c);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  MousePointer mousePointer() const { return mousePointer_; }
  void setMousePointer(MousePointer p);
  void setMouseIcon(const Picture& icon);
  const Font& font() const { return font_; }

  ScaleMode scaleMode() const { return scaleMode_; }
  double scaleWidth() const;
  double scaleHeight() const;
  void setScaleMode(ScaleMode m);
  // A scale of its own: the inside measures width x height units.
  void setScale(double width, double height);

  // The control that has the focus (nullptr: the form itself).
  Control* activeControl() const;
  void refresh();

  // Events of the form. Mouse positions are in the form's scale.
  ClickHandler onLoad;
  ClickHandler onActivate;
  ClickHandler onClick;
  ClickHandler onDblClick;
  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;
  DragDropHandler onDragDrop;
  KeyHandler onKeyDown;
  KeyPressHandler onKeyPress;
  KeyHandler onKeyUp;

  // --- the run time's own (and the test driver's) ----------------------------------
  Form& containerForm() override { return *this; }
  double unitTwipsX() const override;
  double unitTwipsY() const override;
  QWidget* inside() const override;
  QWidget* window() const;

  // Every component of the form, in creation order.
  const std::vector<Component*>& components() const { return components_; }
  // The component of a name and index (-1: not in an array); nullptr when none.
  Component* find(const std::string& name, std::int16_t index = -1) const;
  void addComponent(Component* c);
  void removeComponent(Component* c);

  // Input in pixels on the form's inside; the form routes it (capture, clicks, drags).
  void mouseInput(int kind, int px, int py, std::int16_t buttons, std::int16_t shift);
  // A key: the control that has the focus receives it after the form's preview.
  void keyDown(std::int16_t keyCode, std::int16_t shift, const std::u16string& text);
  void keyUp(std::int16_t keyCode, std::int16_t shift);
  void keyPress(std::int16_t keyAscii);
  // The control whose events a point hits (nullptr: the form), with the point on it.
  Control* hit(int px, int py, int* localX, int* localY, bool forDrop = false) const;
  // Pixel position of a control's top left on the form's inside.
  void origin(const Control& c, int* px, int* py) const;
  void paintForm(QWidget* on);
  void refreshCursor();
  // Part of the window shown again by the desktop (in pixels of the window).
  void desktopExposed(const QRegion& region);
  // The focusable controls in tab order.
  std::vector<Control*> tabOrder() const;
  void setFocusTo(Control* c);
  void tabFrom(Control* c, bool backwards);
  void optionKey(OptionButton* o, std::int16_t keyCode);

 private:
  struct Input;
  std::unique_ptr<Input> in_;
  std::string caption_{};
  Colour backColor_, foreColor_;
  Picture picture_{};
  bool keyPreview_;
  ScaleMode scaleMode_;
  double scaleWidth_, scaleHeight_;
  double widthTw_, heightTw_;
  StartPosition startPosition_;
  Font font_{};
  MousePointer mousePointer_;
  Picture mouseIcon_{};
  bool loaded_ = false;
  bool activated_ = false;
  bool placed_ = false;
  std::vector<Component*> components_;
  QWidget* window_ = nullptr;
};

}  // namespace forms
