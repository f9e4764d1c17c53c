#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace pictoly {

class BusyGate;
class ColorChooser;
class FileDialogs;
class Messenger;
class SettingValues;
class WatermarkMarker;

// The watermark window "水印设置" opened from the advanced page: OK makes its marks those of the
// following captures.
class WatermarkSettingsController final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    SettingValues& settings;
    FileDialogs& fileDialogs;
    Messenger& messenger;
    ColorChooser& colours;
    BusyGate& gate;
    WatermarkMarker& marker;
  };

  explicit WatermarkSettingsController(Parts parts, QObject* parent = nullptr);

  void setDialogOwner(QWidget* owner) { m_owner = owner; }
  // The window in task mode over a scheduled task's marks: the marks OK left (0: none, the task
  // editor then clears its box), nothing when cancelled.
  std::optional<int> openForTask(int marks, QWidget* owner);

 public slots:
  // Modal: returns when the window is closed.
  void openWatermarkSettings();

 private:
  Parts m_parts;
  QPointer<QWidget> m_owner;
};

}  // namespace pictoly
