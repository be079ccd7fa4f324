/*
 * Registers each component with its form for its lifetime and keeps each control's place in twips.
 * Getters turn twips into the container's scale and setters turn it back, all through
 * setPlaceTwips and placeWidget, which places the Qt widget in pixels. Widgets ignore the mouse
 * themselves: the form calls mousePressed and its siblings, which convert pixels and fire the
 * handlers.
 */
#include "platform/forms/control.h"

#include <QWidget>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

Component::Component(Form& form, std::string name, std::int16_t index)
    : form_(form), name_(std::move(name)), index_(index) {
  // Registration here and removal in the destructor keep the form's list in step with the
  // components alive.
  form_.addComponent(this);
}

Component::~Component() {
  form_.removeComponent(this);
}

Container::~Container() = default;

Control::Control(Container& container, std::string name, std::int16_t index, QWidget* widget,
                 double left, double top, double width, double height)
    : Component(container.containerForm(), std::move(name), index),
      container_(container),
      leftTw_(left),
      topTw_(top),
      widthTw_(width),
      heightTw_(height) {
  if (widget) setWidget(widget);
}

Control::~Control() {
  // The control owns its widget and deletes it with itself.
  delete widget_;
}

void Control::setWidget(QWidget* w) {
  widget_ = w;
  detail::tagWidget(w, this);
  // Qt's own mouse handling is switched off; the form routes mouse input to the control's
  // mousePressed and related methods.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (!isWindowed()) {
    // Light controls lie under every windowed control of their container.
    for (QObject* o : w->parentWidget()->children()) {
      auto* sib = qobject_cast<QWidget*>(o);
      Control* c = sib ? detail::controlOf(sib) : nullptr;
      if (c && c != this && c->isWindowed()) {
        w->stackUnder(sib);
        break;
      }
    }
  }
  placeWidget();
  w->setVisible(visible_);
}

double Control::left() const {
  // Twips to the container's scale: origin 10, 15 twips per unit and 150 twips give 10 + 150 / 15
  // = 20; setLeft(20) gives back (20 - 10) * 15 = 150.
  return container_.originX() + leftTw_ / container_.unitTwipsX();
}
double Control::top() const {
  return container_.originY() + topTw_ / container_.unitTwipsY();
}
double Control::width() const {
  return widthTw_ / container_.unitTwipsX();
}
double Control::height() const {
  return heightTw_ / container_.unitTwipsY();
}

void Control::setLeft(double v) {
  setPlaceTwips((v - container_.originX()) * container_.unitTwipsX(), topTw_, widthTw_, heightTw_);
}
void Control::setTop(double v) {
  setPlaceTwips(leftTw_, (v - container_.originY()) * container_.unitTwipsY(), widthTw_, heightTw_);
}
void Control::setWidth(double v) {
  // Negative sizes throw here, while setPlaceTwips takes any and placeWidget clamps them to 0
  // pixels.
  if (v < 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  setPlaceTwips(leftTw_, topTw_, v * container_.unitTwipsX(), heightTw_);
}
void Control::setHeight(double v) {
  if (v < 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  setPlaceTwips(leftTw_, topTw_, widthTw_, v * container_.unitTwipsY());
}

void Control::move(double left, double top) {
  setPlaceTwips((left - container_.originX()) * container_.unitTwipsX(),
                (top - container_.originY()) * container_.unitTwipsY(), widthTw_, heightTw_);
}

void Control::move(double left, double top, double width, double height) {
  if (width < 0 || height < 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  setPlaceTwips((left - container_.originX()) * container_.unitTwipsX(),
                (top - container_.originY()) * container_.unitTwipsY(),
                width * container_.unitTwipsX(), height * container_.unitTwipsY());
}

void Control::setPlaceTwips(double left, double top, double width, double height) {
  leftTw_ = left;
  topTw_ = top;
  widthTw_ = width;
  heightTw_ = height;
  placeWidget();
}

void Control::placeWidget() {
  if (!widget_) return;
  widget_->setGeometry(detail::twipsToPixels(leftTw_), detail::twipsToPixels(topTw_),
                       std::max(0, detail::twipsToPixels(widthTw_)),
                       std::max(0, detail::twipsToPixels(heightTw_)));
}

void Control::setVisible(bool v) {
  visible_ = v;
  if (widget_) widget_->setVisible(v);
}

void Control::setEnabled(bool v) {
  enabled_ = v;
  // Only records the flag and repaints; subclasses with live Qt widgets disable those themselves.
  if (widget_) widget_->update();
}

void Control::setMousePointer(MousePointer p) {
  mousePointer_ = p;
  updateCursor();
}

void Control::setMouseIcon(const Picture& icon) {
  mouseIcon_ = icon;
  updateCursor();
}

void Control::updateCursor() {
  form().refreshCursor();
}

void Control::refresh() {
  if (widget_ && widget_->isVisible()) widget_->repaint();
}

void Control::zOrder(int position) {
  if (!widget_) return;
  QWidget* parent = widget_->parentWidget();
  if (position == 0) {
    widget_->raise();
    // After raising, a light control drops back under the lowest windowed sibling, so it never
    // covers one.
    if (!isWindowed()) {
      for (QObject* o : parent->children()) {
        auto* sib = qobject_cast<QWidget*>(o);
        Control* c = sib ? detail::controlOf(sib) : nullptr;
        if (c && c != this && c->isWindowed()) {
          widget_->stackUnder(sib);
          break;
        }
      }
    }
  } else {
    widget_->lower();
    if (isWindowed()) {
      // Above every light control of the container.
      QWidget* topLight = nullptr;
      for (QObject* o : parent->children()) {
        auto* sib = qobject_cast<QWidget*>(o);
        Control* c = sib ? detail::controlOf(sib) : nullptr;
        if (c && c != this && !c->isWindowed()) topLight = sib;
      }
      // With light siblings present, the windowed control is raised and then placed under the
      // lowest windowed sibling: the bottom of the windowed layer, above every light one. With
      // none, lowering alone suffices.
      if (topLight) {
        widget_->raise();
        // Put it just above the top light one: under every windowed sibling.
        for (QObject* o : parent->children()) {
          auto* sib = qobject_cast<QWidget*>(o);
          Control* c = sib ? detail::controlOf(sib) : nullptr;
          if (c && c != this && c->isWindowed()) {
            widget_->stackUnder(sib);
            break;
          }
        }
      }
    }
  }
}

double Control::unitsX(int px) const {
  // Pixels to twips to units: when unitTwipsX equals kTwipsPerPixel, 12 pixels give 12 units.
  return px * kTwipsPerPixel / container_.unitTwipsX();
}
double Control::unitsY(int py) const {
  return py * kTwipsPerPixel / container_.unitTwipsY();
}

void Control::mousePressed(std::int16_t button, std::int16_t shift, int px, int py) {
  // A copy of the handler is called, so the call survives the handler replacing itself.
  auto h = onMouseDown;
  if (h) h(button, shift, unitsX(px), unitsY(py));
}

void Control::mouseMoved(std::int16_t buttons, std::int16_t shift, int px, int py) {
  auto h = onMouseMove;
  if (h) h(buttons, shift, unitsX(px), unitsY(py));
}

void Control::mouseReleased(std::int16_t button, std::int16_t shift, int px, int py, bool inside) {
  auto up = onMouseUp;
  if (up) up(button, shift, unitsX(px), unitsY(py));
  // Click follows MouseUp and only for the left button released over the control.
  if (inside && button == kLeftButton) {
    auto click = onClick;
    if (click) click();
  }
}

void Control::dropped(Control& source, int px, int py) {
  auto h = onDragDrop;
  if (h) h(source, unitsX(px), unitsY(py));
}

}  // namespace forms
