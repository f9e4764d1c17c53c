#pragma once

#include <QObject>

class QLineEdit;
class QScrollBar;

namespace pictoly {

// A digits-only text box with a reversed scroll bar beside it (the upper arrow counts up). A number
// outside [low, high] is corrected in the box at once; an emptied box counts as `low` and shows it
// once editing ends.
class NumberBox final : public QObject {
  Q_OBJECT
 public:
  NumberBox(QLineEdit* field, QScrollBar* bar, int low, int high, int maxLength, QObject* parent = nullptr);

  // What a text in the box stands for.
  static int valueOfText(const QString& text, int low, int high);

  int value() const;
  // Shows a value without reporting it as edited.
  void setValue(int value);

 signals:
  void valueEdited(int value);

 private:
  void onTextEdited(const QString& text);

  QLineEdit* m_field;
  QScrollBar* m_bar;
  int m_low;
  int m_high;
};

}  // namespace pictoly
