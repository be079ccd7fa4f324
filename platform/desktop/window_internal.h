// The main window's Qt side; used by the layer's own sources only.
#pragma once

#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>

#include "platform/desktop/internal.h"
#include "platform/desktop/window.h"

namespace desktop {

class WindowWidget;

struct Window::Impl {
  Impl(Window* w, MessageHandler h);
  std::int64_t deliver(Message& m);
  void requestPaint();
  void deliverPaint();
  void resizeFront(int w, int h);

  Window* window;
  MessageHandler handler;
  QPointer<QWidget> widget;
  std::shared_ptr<SurfaceTarget> front;
  Rect updateRect;
  // Drawn on the front picture since tests last asked; collected once they have asked.
  AreaList drawn;
  bool collectDrawn = false;
  bool paintPosted = false;
  bool destroyed = false;
  bool acceptFiles = false;
  bool captured = false;
  std::map<int, QTimer*> timers;
  QMetaObject::Connection sessionConnection;
};

// The main window that cursors and boxes belong to (the last one created).
QWidget* mainWidget();

// The virtual-key code of a Qt key event (0 for keys without one), and the modifier keys of
// an event into a message.
int virtualKeyOf(const QKeyEvent* e);
void fillModifiers(Message& m, Qt::KeyboardModifiers mods);

}  // namespace desktop
