#pragma once

#include <QString>

namespace pictoly {

class BusyGate;
class ScreenSource;

// The adjustable frame over the frozen desktop, for a region the task editor stores.
class AdjustableFrameController {
 public:
  // `screen` is none without an X server: there is no frame then.
  AdjustableFrameController(ScreenSource* screen, BusyGate& gate) : m_screen(screen), m_gate(gate) {}

  // Opens the frame modally, starting from the region text `smRectXY` ("left,top-right,bottom"); the
  // chosen region text, empty when cancelled. The capture triggers stay closed while it shows.
  QString openAdjustableFrame(const QString& smRectXY);

 private:
  ScreenSource* m_screen;
  BusyGate& m_gate;
};

}  // namespace pictoly
