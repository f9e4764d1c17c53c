#pragma once

#include <QString>

namespace pictoly {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts playing a WAV file and returns at once; without an audio device nothing happens.
  virtual void play(const QString& wavPath) = 0;
};

// Plays through the desktop's sound server (paplay, pw-play) or ALSA (aplay), whichever exists.
class ProcessSoundPlayer final : public SoundPlayer {
 public:
  void play(const QString& wavPath) override;
};

}  // namespace pictoly
