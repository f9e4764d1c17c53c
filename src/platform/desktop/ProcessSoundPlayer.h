#pragma once

#include "platform/SoundPlayer.h"

namespace pictoly {

// Plays through the desktop's sound server (paplay, pw-play) or ALSA (aplay), whichever exists.
class ProcessSoundPlayer final : public SoundPlayer {
 public:
  void play(const QString& wavPath) override;
};

}  // namespace pictoly
