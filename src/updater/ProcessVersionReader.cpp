#include "updater/ProcessVersionReader.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace pictoly {

ProcessVersionReader::ProcessVersionReader(QObject* parent, int timeoutMs) : QObject(parent), m_timeoutMs(timeoutMs) {}

// A program still answering when the reader goes (the application exits) is not left behind.
ProcessVersionReader::~ProcessVersionReader() {
  for (QProcess* process : findChildren<QProcess*>()) {
    process->disconnect();
    process->kill();
    process->waitForFinished(1000);
  }
}

VersionNumber ProcessVersionReader::parseAnswer(const QByteArray& output) {
  const qsizetype end = output.indexOf('\n');
  return VersionNumber::parse(QString::fromLatin1(end < 0 ? output : output.left(end)));
}

void ProcessVersionReader::read(const QString& program, Done done) {
  // A missing or non-executable file fails to start, which answers like any other failure.
  const QFileInfo info(program);
  auto* process = new QProcess(this);
  // The limit races a real process, so it runs in real time, not on a TimerSource.
  auto* timer = new QTimer(process);
  timer->setSingleShot(true);
  auto answer = std::make_shared<Done>(std::move(done));
  // Exactly one of the three endings answers; the others find the answer taken.
  auto conclude = [process, answer](const VersionNumber& version) {
    if (!*answer) return;
    const Done take = std::exchange(*answer, Done());
    process->disconnect();
    if (process->state() == QProcess::NotRunning) {
      process->deleteLater();
    } else {
      // A program that hangs is killed; it goes once it has really ended.
      QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
      process->kill();
    }
    take(version);
  };

  // Queued, so that a start failure reported inside start() still answers from the event loop.
  connect(
      process, &QProcess::finished, this,
      [process, conclude](int exitCode, QProcess::ExitStatus status) {
        const bool ok = status == QProcess::NormalExit && exitCode == 0;
        conclude(ok ? parseAnswer(process->readAllStandardOutput()) : VersionNumber());
      },
      Qt::QueuedConnection);
  connect(
      process, &QProcess::errorOccurred, this,
      [conclude](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) conclude({});
      },
      Qt::QueuedConnection);
  connect(timer, &QTimer::timeout, this, [conclude] { conclude({}); });

  process->setProgram(info.absoluteFilePath());
  process->setArguments({QStringLiteral("--version")});
  process->setWorkingDirectory(info.absolutePath());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  timer->start(m_timeoutMs);
  process->start(QIODevice::ReadOnly);
}

}  // namespace pictoly
