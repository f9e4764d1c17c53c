#pragma once

#include "editor/transforms/SizeUnits.h"

#include <QSize>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace pictoly {

class Messenger;

// The width and height boxes of the size dialogs with their unit choice (pixels or centimetres) and,
// when asked for, the box that keeps the picture's ratio. A box left with a text it does not accept
// gets the warning and the focus back, its text selected.
class SizeBoxes final : public QWidget {
  Q_OBJECT
 public:
  SizeBoxes(QSize current, bool withRatio, Messenger& messenger, QWidget* parent);

  QLineEdit* widthBox() const { return m_width; }
  QLineEdit* heightBox() const { return m_height; }
  QRadioButton* pixelsOption() const { return m_pixels; }
  QRadioButton* centimetresOption() const { return m_centimetres; }
  QCheckBox* ratioBox() const { return m_ratio; }  // null without the ratio
  SizeUnit unit() const;

  // The size the boxes stand for, clamped as OK does.
  QSize chosenSize() const;
  // Whether a box holds a text it does not accept; that box then gets the warning and the focus.
  bool rejectsText();

  QLayout* unitAndRatio() const { return m_side; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCurrentSize();
  void switchUnit(SizeUnit to);
  void keepRatio(QLineEdit* typed);
  bool warnIfRejected(QLineEdit* box);
  void checkLeftBox();
  int sideOf(const QLineEdit* box) const;

  QSize m_current;
  Messenger& m_messenger;
  QLineEdit* m_width;
  QLineEdit* m_height;
  QRadioButton* m_pixels;
  QRadioButton* m_centimetres;
  QCheckBox* m_ratio = nullptr;
  QLayout* m_side = nullptr;
  SizeUnit m_unit = SizeUnit::Pixels;
  bool m_warning = false;
  QLineEdit* m_pendingCheck = nullptr;  // a box left, to be checked
};

}  // namespace pictoly
