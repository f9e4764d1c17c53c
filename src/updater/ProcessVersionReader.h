#pragma once

#include "updater/ProgramVersionReader.h"

#include <QObject>

namespace pictoly {

// Runs `<program> --version` and takes "major.minor.build.revision" from the first line it prints.
// A program that is not there, cannot start, fails, prints something else or takes longer than the
// time limit has no version. Readings still running when the reader is destroyed are dropped.
class ProcessVersionReader final : public QObject, public ProgramVersionReader {
  Q_OBJECT

 public:
  static constexpr int kDefaultTimeoutMs = 5000;

  explicit ProcessVersionReader(QObject* parent = nullptr, int timeoutMs = kDefaultTimeoutMs);
  ~ProcessVersionReader() override;

  void read(const QString& program, Done done) override;

  // The version in a --version answer (its first line).
  static VersionNumber parseAnswer(const QByteArray& output);

 private:
  int m_timeoutMs;
};

}  // namespace pictoly
