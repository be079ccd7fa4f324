// The user's locale for the numbers and dates that the simulations read and write.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>

namespace forms {

// The locale in force: the one pinned with SetUserLocale, else the system's.
QLocale UserLocale();

// The system's locale; French (France) when the system says C or POSIX, since
// the programs are made for French settings.
QLocale SystemUserLocale();

// Pins the locale (tests, or a program that must not follow the system);
// std::nullopt goes back to the system's.
void SetUserLocale(std::optional<QLocale> locale);

// The decimal separator of the locale in force ("," under French settings).
std::string DecimalSeparator();

// Pins a locale for the lifetime of the object and restores the previous state.
class ScopedUserLocale {
 public:
  explicit ScopedUserLocale(const QLocale& locale);
  ~ScopedUserLocale();
  ScopedUserLocale(const ScopedUserLocale&) = delete;
  ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

 private:
  std::optional<QLocale> previous_;
};

}  // namespace forms
