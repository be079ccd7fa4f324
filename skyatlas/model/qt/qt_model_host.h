// The sky model's host on Qt Widgets: modal message boxes owned by the main window, system
// beeps, and override cursors. The chart window may derive from it to show its own cursors
// and to answer the call-backs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "skyatlas/model/model_host.h"

namespace noctar {

class QtModelHost : public ModelHost {
 public:
  explicit QtModelHost(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  void Beep(MessageSound sound) override;
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
  void SetTemporaryCursor(const std::string& name) override;
  void RestoreCursor() override;

 private:
  QPointer<QWidget> mainWindow_;
  int overrides_ = 0;
};

}  // namespace noctar
