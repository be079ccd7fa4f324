/*
 * Answers CommandLine() from a stored text when one is set, whether from main's arguments or
 * directly; otherwise it joins Qt's application arguments after the program's name, and with no
 * application object it gives an empty text.
 */
#include "platform/forms/command_line.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace forms {
namespace {

std::optional<std::string>& Stored() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

std::string JoinArguments(int argc, const char* const* argv) {
  QString text;
  // Starting at 1 skips the program's name: {"prog", "5", "6"} gives "5 6".
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += QLatin1Char(' ');
    text += QString::fromLocal8Bit(argv[i]);
  }
  return text.toStdString();
}

std::string CommandLine() {
  if (const auto& stored = Stored()) return *stored;
  if (QCoreApplication::instance()) {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments.join(QLatin1Char(' ')).toStdString();
  }
  return std::string();
}

void SetCommandLineFromArguments(int argc, const char* const* argv) {
  Stored() = JoinArguments(argc, argv);
}

void SetCommandLine(std::optional<std::string> text) {
  Stored() = std::move(text);
}

}  // namespace forms
