/*
 * Wraps the single QApplication in a private Impl so the header needs no Qt. The program keeps
 * running when its last window closes, and commandLine drops the program name before joining the
 * arguments.
 */
#include "platform/desktop/application.h"

#include <QApplication>
#include <QStringList>

namespace desktop {

struct Application::Impl {
  Impl(int& argc, char** argv) : app(argc, argv) {}
  QApplication app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
  impl_->app.setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

std::string Application::commandLine() const {
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  return args.join(QLatin1Char(' ')).toStdString();
}

}  // namespace desktop
