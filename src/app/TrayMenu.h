#pragma once

#include <QMenu>

namespace pictoly {

class ActionRegistry;

// The tray icon's pop-up menu `TipMenu`: the registry's commands in the tray's order. Its ticks are
// read from the settings again each time it opens.
class TrayMenu final : public QMenu {
  Q_OBJECT
 public:
  explicit TrayMenu(ActionRegistry& actions, QWidget* parent = nullptr);

  QAction* snapAction() const { return m_snap; }
  // Ticks of the capture mode, output, preview, name question, cursor, tray double click, delay,
  // sound, watermark, hiding and naming rule, as the settings hold them now.
  void refreshTicks();

 private:
  ActionRegistry& m_actions;
  QAction* m_snap;
};

}  // namespace pictoly
