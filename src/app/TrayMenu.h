#pragma once

#include "app/CaptureChoices.h"
#include "capture/CapturePorts.h"

#include <QMenu>
#include <array>

namespace pictoly {

class Settings;

// The tray icon's pop-up menu `TipMenu`. Its ticks are taken from the settings each time it opens;
// toggles write their setting at once, commands are reported to the tray host.
class TrayMenu final : public QMenu {
  Q_OBJECT
 public:
  explicit TrayMenu(Settings& settings, QWidget* parent = nullptr);

  QAction* snapAction() const { return m_snap; }
  void setGlobalHotkeyText(const QString& text);
  // Ticks of the capture mode, output, preview, name question, cursor, tray double click, delay,
  // sound, watermark, hiding and naming rule, as the settings hold them now.
  void refreshTicks();

 signals:
  void captureRequested();
  void openImageRequested();
  void openCaptureFolderRequested();
  void snapModeChosen(pictoly::SnapMode mode);
  void helpRequested();
  void aboutRequested();
  void updateCheckRequested();
  void exitRequested();

 private:
  QAction* addToggle(QMenu* menu, const QString& caption, const char* key);

  Settings& m_settings;
  QAction* m_snap;
  QAction* m_withMouse = nullptr;
  QAction* m_withPreview = nullptr;
  std::array<QAction*, choices::kModeCount> m_modes{};
  std::array<QAction*, choices::kOutputCount> m_outputs{};
  std::array<QAction*, 2> m_naming{};
  std::array<QAction*, 5> m_formats{};
  QList<QPair<QAction*, const char*>> m_toggles;
};

}  // namespace pictoly
