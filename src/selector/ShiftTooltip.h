#pragma once

namespace pictoly {

// The "hold Shift for a square" tooltip of a region selection: shown when a selection begins without
// Shift, for at most 50 ticks of 100 ms, ended at once by Shift. Its ticks add up over the selector's
// life; a later selection offers it again only while fewer than 21 ticks have been shown.
class ShiftTooltip {
 public:
  static constexpr int kTickMs = 100;
  static constexpr int kMaxTicks = 50;
  static constexpr int kOfferAgainBelowTicks = 21;

  void selectionStarted(bool shiftHeld);
  void shiftPressed() { m_visible = false; }
  void selectionEnded() { m_visible = false; }
  void tick();

  bool visible() const { return m_visible; }
  int ticksShown() const { return m_ticks; }

 private:
  bool m_visible = false;
  int m_ticks = 0;
};

}  // namespace pictoly
