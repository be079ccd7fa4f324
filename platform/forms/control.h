// Components and controls of a form.
//
// A Component has a name and, in a control array, a 16-bit index; a Control is a
// component with a place on its container (the form, a picture box or a frame). Places
// are kept in twips; a control's left/top/width/height are read and written in its
// container's scale (twips unless the container declares another). Events are
// std::function members named after the event: set them in the form's constructor,
// e.g. lblClose.onClick = [this] { lblClose_Click(); };  (for control arrays see
// ControlArray::on, which passes the index first).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/picture.h"
#include "platform/forms/types.h"

class QWidget;

namespace forms {

class Form;
class Container;
class Control;

using ClickHandler = std::function<void()>;
// Button: the button that changed (down/up) or the buttons held (move); Shift: the
// shift states; X, Y: the pointer relative to the control's top left, in its
// container's scale, pixel-granular.
using MouseHandler =
    std::function<void(std::int16_t button, std::int16_t shift, double x, double y)>;
// Source: the control dropped; X, Y: the drop point on this control as for mouse events.
using DragDropHandler = std::function<void(Control& source, double x, double y)>;
// KeyDown / KeyUp: the key code (kKey...) and shift states; setting keyCode to 0 stops
// the key there.
using KeyHandler = std::function<void(std::int16_t& keyCode, std::int16_t shift)>;
// KeyPress: the character code (Latin-1); set it to 0 to discard the key, or change it.
using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& name() const { return name_; }
  // Index in its control array; -1 for a control that is not in an array.
  std::int16_t index() const { return index_; }
  bool inArray() const { return index_ >= 0; }
  Form& form() const { return form_; }

  // Free text kept for the program (Tag).
  std::string tag{};

 protected:
  Component(Form& form, std::string name, std::int16_t index);

 private:
  Form& form_;
  std::string name_{};
  std::int16_t index_;
};

class Control : public Component {
 public:
  ~Control() override;

  Container& container() const { return container_; }

  // Place and size in the container's scale.
  double left() const;
  double top() const;
  double width() const;
  double height() const;
  virtual void setLeft(double v);
  virtual void setTop(double v);
  virtual void setWidth(double v);
  virtual void setHeight(double v);
  void move(double left, double top);
  void move(double left, double top, double width, double height);

  bool visible() const { return visible_; }
  virtual void setVisible(bool v);
  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool v);

  MousePointer mousePointer() const { return mousePointer_; }
  void setMousePointer(MousePointer p);
  // The picture shown as the pointer when mousePointer is Custom (with its hot spot).
  const Picture& mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const Picture& icon);

  // The hint shown when the pointer rests on the control (ToolTipText).
  const std::string& toolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& text) { toolTip_ = text; }

  DragMode dragMode() const { return dragMode_; }
  void setDragMode(DragMode m) { dragMode_ = m; }

  // Draws the control at once, without waiting for the next paint.
  virtual void refresh();
  // ZOrder 0: to the front of its layer; 1: to the back. Labels, lines, shapes and
  // images always lie under text boxes, lists, option buttons, frames and pictures.
  void zOrder(int position = 0);

  // Whether mouse events reach this control (lines and shapes take none: the pointer
  // goes through to what lies under them).
  virtual bool takesMouse() const { return true; }
  // Whether the control is a window of its own (text boxes, lists, option buttons,
  // frames, picture boxes), which lie above the light ones.
  virtual bool isWindowed() const { return false; }

  ClickHandler onClick;
  ClickHandler onDblClick;
  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;
  DragDropHandler onDragDrop;

  // --- the run time's own -----------------------------------------------------------
  QWidget* widget() const { return widget_; }
  // Place in twips on the container's inside.
  double leftTwips() const { return leftTw_; }
  double topTwips() const { return topTw_; }
  double widthTwips() const { return widthTw_; }
  double heightTwips() const { return heightTw_; }
  virtual void setPlaceTwips(double left, double top, double width, double height);
  // Mouse input that the form routes here (positions in pixels on the control).
  virtual void mousePressed(std::int16_t button, std::int16_t shift, int px, int py);
  virtual void mouseMoved(std::int16_t buttons, std::int16_t shift, int px, int py);
  virtual void mouseReleased(std::int16_t button, std::int16_t shift, int px, int py, bool inside);
  virtual void dropped(Control& source, int px, int py);
  // Converts a pixel offset on the control to its container's scale.
  virtual double unitsX(int px) const;
  virtual double unitsY(int py) const;
  // Where the control's own events count pixels from (the inside of a picture box).
  virtual void insideOffset(int* x, int* y) const {
    *x = 0;
    *y = 0;
  }

 protected:
  // Geometry in twips; the widget is placed in pixels on its container's inside.
  Control(Container& container, std::string name, std::int16_t index, QWidget* widget, double left,
          double top, double width, double height);
  void setWidget(QWidget* w);
  virtual void placeWidget();
  virtual void updateCursor();

 private:
  Container& container_;
  QWidget* widget_ = nullptr;
  double leftTw_, topTw_, widthTw_, heightTw_;
  bool visible_ = true;
  bool enabled_ = true;
  MousePointer mousePointer_ = MousePointer::Default;
  Picture mouseIcon_{};
  DragMode dragMode_ = DragMode::Manual;
  std::string toolTip_;
};

// What holds controls: the form, picture boxes and frames.
class Container {
 public:
  virtual ~Container();
  virtual Form& containerForm() = 0;
  // Twips per unit of the container's scale for its controls, and the scale's origin.
  virtual double unitTwipsX() const = 0;
  virtual double unitTwipsY() const = 0;
  virtual double originX() const { return 0; }
  virtual double originY() const { return 0; }
  // The widget that the controls lie on (its inside).
  virtual QWidget* inside() const = 0;
  virtual Control* asControl() { return nullptr; }
};

}  // namespace forms
