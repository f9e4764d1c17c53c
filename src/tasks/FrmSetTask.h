#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "capture/MonitorMenu.h"
#include "tasks/TaskForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;

namespace pictoly {

class Clock;
class FileDialogs;
class Messenger;
class NumberBox;
class Timer;
class TimerSource;

// "定时任务设置": edits one task, new or stored. OK checks the values and accepts with the task they
// make; the caller stores it. The region frame, the watermark window, sounds and addresses are
// reached through the services, so that the dialog stays a view.
class FrmSetTask final : public QDialog {
  Q_OBJECT
 public:
  struct Services {
    Messenger& messenger;
    FileDialogs& fileDialogs;
    TimerSource& timers;
    const Clock& clock;
    int monitorCount = 1;
    QString programFolder;  // ends with "/"; chosen files inside it are stored relative to it
    tasks::ProgramFinder programExists;
    // The region frame from a region text; the chosen region, empty when cancelled.
    std::function<QString(const QString& region)> chooseRegion;
    // The watermark window in task mode from the task's marks; the marks OK left, nothing when cancelled.
    std::function<std::optional<int>(int marks)> chooseMarks;
    std::function<void(const QString& wavPath)> playSound;
    std::function<void(const QString& address)> openAddress;
    // The screen menu's entries for a screen choice, from the monitors present now; none: plain captions.
    std::function<MonitorMenuModel(int screen)> screenMenu;
  };

  // `current`: the stored task to edit; nothing for a new one.
  FrmSetTask(Services services, const std::optional<TaskRecord>& current, QWidget* parent = nullptr);
  ~FrmSetTask() override;

  // The values the controls show.
  tasks::TaskForm form() const;
  // After OK: the task to store.
  const TaskRecord& task() const { return m_task; }

  void accept() override;
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildNameAndKind();
  QWidget* buildSchedule();
  QWidget* buildPath();
  QWidget* buildCapture();
  void buildMenus();
  void fill(const tasks::TaskForm& form);
  void onKindChosen(int index);
  void showPanels();
  void chooseMode(int mode);
  void chooseScreen(int screen);
  void showScreenMenu();
  void chooseFormat(int format);
  void onWatermarkTicked(bool on);
  void openWatermarkSettings();
  void openRegionFrame();
  void browse();
  void playSound();
  void goToAddress();
  void showWeekdayList();
  void weekdaysChanged();
  void refreshSummary();
  void refreshClock();
  void focusProblem(const tasks::FormProblem& problem);

  Services m_services;
  TaskRecord m_task;
  bool m_initialised = false;  // user changes may open follow-up windows from here on
  // The capture values that have no control of their own.
  int m_mode = 0;
  int m_screen = 0;
  QString m_region;
  int m_format = 3;
  int m_marks = 0;
  std::unique_ptr<Timer> m_clockTimer;

  QLineEdit* m_name = nullptr;
  QComboBox* m_kind = nullptr;
  QRadioButton* m_schedule[4] = {};
  QTimeEdit* m_time = nullptr;
  QWidget* m_weekRow = nullptr;
  QComboBox* m_weekday = nullptr;
  QWidget* m_dayRow = nullptr;
  NumberBox* m_day = nullptr;
  QCheckBox* m_repeating = nullptr;
  QGroupBox* m_intervalFrame = nullptr;
  NumberBox* m_count = nullptr;
  QComboBox* m_unit = nullptr;
  QGroupBox* m_windowFrame = nullptr;
  QTimeEdit* m_windowStart = nullptr;
  QTimeEdit* m_windowEnd = nullptr;
  QLineEdit* m_weekdayBox = nullptr;
  QListWidget* m_weekdayList = nullptr;
  QGroupBox* m_pathFrame = nullptr;
  QLabel* m_pathLabel = nullptr;
  QLineEdit* m_path = nullptr;
  QToolButton* m_browse = nullptr;
  QToolButton* m_play = nullptr;
  QToolButton* m_go = nullptr;
  QLabel* m_tip = nullptr;
  QGroupBox* m_captureFrame = nullptr;
  QPushButton* m_modeButton = nullptr;
  QPushButton* m_regionButton = nullptr;
  QPushButton* m_formatButton = nullptr;
  QCheckBox* m_cursor = nullptr;
  QCheckBox* m_sound = nullptr;
  QCheckBox* m_history = nullptr;
  QCheckBox* m_watermark = nullptr;
  QPushButton* m_watermarkButton = nullptr;
  QCheckBox* m_enabled = nullptr;
  QLabel* m_summary = nullptr;
  QLabel* m_clock = nullptr;
  QMenu* m_modeMenu = nullptr;
  QMenu* m_screenMenu = nullptr;
  QMenu* m_formatMenu = nullptr;
};

}  // namespace pictoly
