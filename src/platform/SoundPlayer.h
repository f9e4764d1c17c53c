#pragma once

#include <QString>

namespace pictoly {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts playing a WAV file and returns at once; without an audio device nothing happens.
  virtual void play(const QString& wavPath) = 0;
};

}  // namespace pictoly
