#pragma once

#include <QObject>
#include <functional>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace pictoly {

// A digits-only text box for a number from 1 to a limit, with a reversed scroll bar beside it (its
// position is limit - value, so the upper arrow counts up). Every change is checked at once: a number
// above the limit becomes the limit, an empty box or 0 becomes 1, and the corrected text is selected
// so that the next digit replaces it. The limit is asked for at each check, so it may follow the
// desktop's size.
class RangeBox final : public QObject {
  Q_OBJECT
 public:
  // Makes the box and its bar as children of `parent`, named `fieldName` and `barName`; lay them out
  // side by side. `hint` is their status tip.
  RangeBox(const char* fieldName, const char* barName, const QString& hint, std::function<int()> limit, int maxLength,
           QWidget* parent);

  QLineEdit* field() const { return m_field; }
  QScrollBar* bar() const { return m_bar; }
  int value() const;
  // Shows a value (checked against the limit) without reporting it.
  void show(int value);
  // Checks the shown text against the limit as it is now; reports the value when the text changed.
  void recheck();

 signals:
  // The user changed the number (typing or the bar), or a recheck corrected it.
  void valueEdited(int value);

 private:
  void check(const QString& text, bool report);

  QLineEdit* m_field;
  QScrollBar* m_bar;
  std::function<int()> m_limit;
};

}  // namespace pictoly
