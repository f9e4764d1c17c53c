#pragma once

#include <QObject>

namespace pictoly {

// The mouse buttons and keys that end a pointing phase, taken from the whole desktop while it runs:
// the left button or Enter confirms, the right button or Esc abandons. The clicks are kept from the
// window below (a click on a web page must not follow a link); the wheel and other keys go on to it.
class PointingInput : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // False when the buttons or keys could not be taken.
  virtual bool begin() = 0;
  virtual void end() = 0;

 signals:
  void confirmed();
  void cancelled();
};

}  // namespace pictoly
