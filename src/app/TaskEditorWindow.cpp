/*
 * Builds the editor callback that TaskPageController runs. Each call assembles FrmSetTask's
 * services from the captured parts, opens the dialog modally over the given task, and returns the
 * dialog's task on OK or nothing on cancel. The watermark hook is filled in only after the dialog
 * exists, because the watermark window it opens is owned by that dialog.
 */
#include "app/TaskEditorWindow.h"

#include <QUrl>

#include "app/AdjustableFrameController.h"
#include "app/WatermarkSettingsController.h"
#include "capture/MonitorTable.h"
#include "capture/ScreenGrabber.h"
#include "platform/Launcher.h"
#include "platform/SoundPlayer.h"
#include "tasks/CommandLine.h"
#include "tasks/FrmSetTask.h"

namespace pictoly {

TaskPageController::Editor taskEditorWindow(TaskEditorParts parts) {
  return [parts](const std::optional<TaskRecord>& current) -> std::optional<TaskRecord> {
    const QString folder = parts.programFolder;
    FrmSetTask::Services services{
        .messenger = parts.messenger,
        .fileDialogs = parts.fileDialogs,
        .timers = parts.timers,
        .clock = parts.clock,
        .monitorCount = parts.screen ? ScreenGrabber(*parts.screen).monitorTable().count() : 1,
        .programFolder = folder,
        .programExists =
            [folder](const QString& program) {
              // A program counts as present when the look-up in the program folder and the PATH
              // directories yields a non-empty path.
              return !commandline::findProgram(program, folder, qEnvironmentVariable("PATH")).isEmpty();
            },
        .chooseRegion = [frame = &parts.frame](const QString& region) { return frame->openAdjustableFrame(region); },
        .chooseMarks = {},
        .playSound =
            [sound = parts.sound](const QString& path) {
              if (sound) sound->play(path);
            },
        .openAddress = [launcher = &parts.launcher](const QString& address) { launcher->openUrl(QUrl(address)); },
        .screenMenu =
            [screen = parts.screen](int choice) {
              if (!screen) return MonitorMenuModel{};
              return buildMonitorMenu(ScreenGrabber(*screen).monitorTable(), choice, MonitorMenuPlace::Tray);
            },
    };
    // The watermark hook captures this by reference and reads it at call time, so it sees the
    // dialog once the pointer is set below.
    FrmSetTask* shown = nullptr;
    services.chooseMarks = [watermarks = &parts.watermarks, &shown](int marks) {
      return watermarks->openForTask(marks, shown);
    };
    FrmSetTask dialog(services, current, parts.owner);
    shown = &dialog;
    // Runs before exec, so the callback reaches the dialog before it is shown.
    if (parts.opened) parts.opened(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.task();
  };
}

}  // namespace pictoly
