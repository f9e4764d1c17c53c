#pragma once

#include "actions/ActionRegistry.h"
#include "app/EditorController.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "core/ColorChooser.h"
#include "fakes/FakeClipboard.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"
#include "support/ManualTimerSource.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace pictoly::test {

// The colour dialog as the test answers it: cancelled unless `answer` holds a colour.
struct ChosenColour final : ColorChooser {
  std::optional<QColor> choose(QWidget*, const QColor&) override { return answer; }
  std::optional<QColor> answer;
};

// The editor's controller with fakes at the platform seam: settings and dialogs in a fresh folder,
// outputs, host, timers, clipboard. Its questions are recorded and answered from `answers` in turn
// ("No" once none is left); dropped links are kept; `capturing` says whether a capture runs.
struct EditorWorld {
  void trigger(ActionId id) { actions.trigger(id); }

  OutputWorld w;
  BusyGate gate;
  ActionRegistry actions{w.settings, gate};
  FakeOutputs outputs;
  FakeHost host;
  ManualTimerSource timers;
  ChosenColour colours;
  ImageOpener opener{w.settings, w.dialogs, w.messenger};
  FakeClipboard clipboard;
  QStringList questions;
  QList<bool> answers;
  QList<QUrl> links;
  bool capturing = false;
  EditorController controller{{w.settings, actions, outputs, w.saver, opener,
                               [this](const QUrl& link) { links.append(link); }, host, timers, w.messenger, colours,
                               [this](const QString& title, const QString& text) {
                                 questions.append(title + '|' + text);
                                 return answers.isEmpty() ? false : answers.takeFirst();
                               },
                               [this] { return capturing; }, clipboard}};
};

}  // namespace pictoly::test
