/*
 * Keeps an optional pinned locale in a function-local static and answers UserLocale from it, else
 * from the system locale. ScopedUserLocale copies the pinned state, possibly empty, when it is
 * built and puts it back when it is destroyed, so nested scopes unwind in order.
 */
#include "platform/forms/locale.h"

namespace forms {
namespace {

std::optional<QLocale>& PinnedLocale() {
  static std::optional<QLocale> pinned;
  return pinned;
}

}  // namespace

QLocale SystemUserLocale() {
  QLocale system = QLocale::system();
  // Only the C language is mapped, so a C system gets "," from DecimalSeparator.
  if (system.language() == QLocale::C) return QLocale(QLocale::French, QLocale::France);
  return system;
}

QLocale UserLocale() {
  const auto& pinned = PinnedLocale();
  if (pinned) return *pinned;
  // The system's locale does not change while a program runs: look it up once.
  static const QLocale system = SystemUserLocale();
  return system;
}

void SetUserLocale(std::optional<QLocale> locale) {
  PinnedLocale() = std::move(locale);
}

std::string DecimalSeparator() {
  return UserLocale().decimalPoint().toStdString();
}

ScopedUserLocale::ScopedUserLocale(const QLocale& locale) : previous_(PinnedLocale()) {
  SetUserLocale(locale);
}

ScopedUserLocale::~ScopedUserLocale() {
  SetUserLocale(previous_);
}

}  // namespace forms
