#include "platform/forms/command_line.h"

#include <QCoreApplication>
#include <QStringList>

namespace forms {
namespace {

std::optional<QString>& Stored() {
  static std::optional<QString> text;
  return text;
}

}  // namespace

QString JoinArguments(int argc, const char* const* argv) {
  QString text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += QLatin1Char(' ');
    text += QString::fromLocal8Bit(argv[i]);
  }
  return text;
}

QString CommandLine() {
  if (const auto& stored = Stored()) return *stored;
  if (QCoreApplication::instance()) {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments.join(QLatin1Char(' '));
  }
  return QString();
}

void SetCommandLineFromArguments(int argc, const char* const* argv) {
  Stored() = JoinArguments(argc, argv);
}

void SetCommandLine(std::optional<QString> text) {
  Stored() = std::move(text);
}

}  // namespace forms
