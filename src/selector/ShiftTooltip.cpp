/*
 * Tracks how long the Shift tooltip has shown and switches it on or off.
 */
#include "selector/ShiftTooltip.h"

namespace pictoly {

void ShiftTooltip::selectionStarted(bool shiftHeld) {
  // Example: with 20 ticks shown a new selection shows it again; with 21 it does not.
  m_visible = !shiftHeld && m_ticks < kOfferAgainBelowTicks;
}

void ShiftTooltip::tick() {
  if (!m_visible) return;
  // Ticks count only while visible; the 50th hides it.
  if (++m_ticks >= kMaxTicks) m_visible = false;
}

}  // namespace pictoly
