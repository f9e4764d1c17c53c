#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

namespace pictoly {

// Records the files it was asked to play.
class FakeSoundPlayer final : public SoundPlayer {
 public:
  void play(const QString& wavPath) override { played.append(wavPath); }
  QStringList played;
};

}  // namespace pictoly
