// The filtered number entries: each keeps a saved copy of its accepted text, and any
// change that did not come through its own key filter is undone by putting it back.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace annuitas {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;

// The value of an entry's text: the locale's reader when the text holds a comma (nullopt
// when it cannot read it), the plain number reader otherwise.
std::optional<double> ReadEntry(QStringView text);
// As ReadEntry, with the plain reader's value where the locale's reader fails.
double ReadEntryOrPlain(QStringView text);
// The text an entry is given when the focus leaves it: empty stays empty, anything
// else becomes the text of the number it reads as.
QString NormalisedEntry(QStringView text);

class EntryFilter {
 public:
  // Before the box handles a key: returns the key code to pass on (0 discards Enter).
  int KeyPress(int key, QStringView boxText, int selectionStart, int selectionLength);

  struct Restore {
    QString text;
    int caret;
  };
  // After every change of the box's text: the text and caret the box must be set back
  // to, or nullopt when the change is taken over.
  std::optional<Restore> Change(QStringView boxText);

  // The program's own writes go into the saved copy first.
  void SetSaved(const QString& text) { saved_ = text; }
  const QString& saved() const { return saved_; }
  int savedCaret() const { return caret_; }
  bool accepting() const { return accept_; }

 private:
  QString saved_;
  int caret_ = 0;
  bool accept_ = false;
};

}  // namespace annuitas
