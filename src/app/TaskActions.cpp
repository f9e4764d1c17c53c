/*
 * Turns a task record into one action: a scheduled capture through a callback, a command line, a
 * sound file, a web address or a power command, with process starts going through the launcher.
 * Input that fails a check is dropped without any report.
 */
#include "app/TaskActions.h"

#include "platform/Launcher.h"
#include "platform/SoundPlayer.h"
#include "tasks/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pictoly {

std::optional<ProgramCall> systemCommandOf(const QString& kind) {
  const auto systemctl = [](const char* verb) {
    return ProgramCall{QStringLiteral("systemctl"), {QLatin1String(verb)}};
  };
  // Kinds are compared as exact strings, so a kind that differs even by a space yields nothing.
  if (kind == u"运行屏保") return ProgramCall{QStringLiteral("xdg-screensaver"), {QStringLiteral("activate")}};
  if (kind == u"关闭监视器")
    return ProgramCall{QStringLiteral("xset"),
                       {QStringLiteral("dpms"), QStringLiteral("force"), QStringLiteral("off")}};
  if (kind == u"系统待机") return systemctl("suspend");
  if (kind == u"关机") return systemctl("poweroff");
  if (kind == u"重启计算机" || kind == tasks::kLegacyRestartKind) return systemctl("reboot");
  if (kind == u"计算机休眠") return systemctl("hibernate");
  return std::nullopt;
}

void TaskActions::run(const TaskRecord& task) {
  if (task.kind == tasks::kCaptureKind) {
    // When no capture callback is set, a capture task does nothing.
    if (m_parts.capture) m_parts.capture(tasks::parseCaptureParams(task.params));
  } else if (task.kind == tasks::kProgramKind) {
    runCommandLine(task.params);
  } else if (task.kind == tasks::kSoundKind) {
    playSound(task.params);
  } else if (task.kind == tasks::kAddressKind) {
    openAddress(task.params);
  } else if (const std::optional<ProgramCall> call = systemCommandOf(task.kind)) {
    m_parts.launcher.startProgram(call->program, call->arguments, {});
  }
}

void TaskActions::runCommandLine(const QString& commandLine) {
  const std::optional<QStringList> words = commandline::split(commandLine);
  // A line that does not split, or whose first word is found neither in the program folder nor
  // along the search path, starts nothing.
  if (!words) return;
  const QString program = commandline::findProgram(words->first(), m_parts.programFolder, m_parts.searchPath);
  if (program.isEmpty()) return;
  m_parts.launcher.startProgram(program, words->mid(1), m_parts.programFolder);
}

void TaskActions::playSound(const QString& file) {
  // A relative sound name resolves against the program folder, while an absolute one stays as it
  // is under QDir::filePath.
  const QString path = QDir(m_parts.programFolder).filePath(file.trimmed());
  if (QFileInfo(path).isFile()) m_parts.sound.play(path);
}

void TaskActions::openAddress(const QString& address) {
  // Tolerant, as a browser takes a typed address: spaces and Chinese text in it are encoded.
  const QUrl url(address.trimmed(), QUrl::TolerantMode);
  const QString scheme = url.scheme().toLower();
  // Only http or https with a host is opened; a bare host name typed without a scheme parses with
  // an empty scheme and is dropped.
  if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
    m_parts.launcher.openUrl(url);
}

}  // namespace pictoly
