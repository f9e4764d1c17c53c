#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace pictoly {

// A digits-only text box for a whole number from `low` to `high`, with a reversed vertical scroll bar
// beside it (the upper arrow counts up). The box makes both as children of a parent; lay them out side
// by side.
class NumberBox final : public QObject {
  Q_OBJECT
 public:
  // How a number outside the limits is put right.
  enum class Correction {
    // Every change of the text, the program's too, is checked at once; a number outside the limits is
    // replaced by the nearest one, the cursor at its end. An emptied box counts as `low` and shows it when
    // editing ends. The bar's value is the negated number.
    AtOnce,
    // The user's changes are checked at once; an emptied box shows `low` at once, and a corrected text is
    // selected so that the next digit replaces it. The bar runs from 0 to `high` and stands at
    // `high - value`. recheck() applies a limit that has changed since.
    SelectCorrected,
  };

  struct Spec {
    const char* fieldName = "";
    const char* barName = "";
    int low = 0;
    // Asked at each check, so it may follow the desktop's size.
    std::function<int()> high;
    int maxLength = 5;
    Correction correction = Correction::AtOnce;
    QString hint = {};   // the status tip of both; none when empty
    int fieldWidth = 0;  // a fixed width of the field, with the bar as tall as the field; 0 keeps both natural
  };

  NumberBox(Spec spec, QWidget* parent);

  // What a text in a box stands for: a number outside the limits is the nearest limit, an empty text
  // `low`. `corrected` tells whether the box shows something else than `text`.
  struct Checked {
    int value = 0;
    QString text;
    bool corrected = false;
  };
  static Checked check(const QString& text, int low, int high);

  QLineEdit* field() const { return m_field; }
  QScrollBar* bar() const { return m_bar; }
  int value() const;
  // Shows a value (put within the limits) without reporting it.
  void setValue(int value);
  // Checks the shown text against the limits as they are now; reports the value when the text changed.
  void recheck();

 signals:
  // The user changed the number (typing or the bar), or a check corrected it.
  void valueEdited(int value);

 private:
  int high() const;
  void onTextChanged(const QString& text);
  void onBarMoved(int position);
  void showChecked(const QString& text, bool report);

  Spec m_spec;
  QLineEdit* m_field;
  QScrollBar* m_bar;
};

}  // namespace pictoly
