#pragma once

#include "app/CaptureChoices.h"

#include <QMenu>
#include <array>

namespace pictoly {

class ActionRegistry;
class Settings;

// The tray icon's pop-up menu `TipMenu`: the registry's commands and the tray's own toggles of
// settings. Its ticks are taken from the settings each time it opens; toggles write their setting at
// once.
class TrayMenu final : public QMenu {
  Q_OBJECT
 public:
  TrayMenu(Settings& settings, ActionRegistry& actions, QWidget* parent = nullptr);

  QAction* snapAction() const { return m_snap; }
  // Ticks of the capture mode, output, preview, name question, cursor, tray double click, delay,
  // sound, watermark, hiding and naming rule, as the settings hold them now.
  void refreshTicks();

 private:
  QAction* addToggle(QMenu* menu, const QString& caption, const char* key);

  Settings& m_settings;
  ActionRegistry& m_actions;
  QAction* m_snap;
  std::array<QAction*, 2> m_naming{};
  std::array<QAction*, 5> m_formats{};
  QList<QPair<QAction*, const char*>> m_toggles;
};

}  // namespace pictoly
