/*
 * Tests how choosePlatform picks a launcher from the environment. With PICTOLY_PLATFORM set
 * exactly to recording, the launcher starts nothing and appends one JSON object per request to a
 * record file. That file is PICTOLY_RECORD_FILE when it is set, and otherwise launches.jsonl in
 * the program folder passed in. Any other value, or no value, yields a DesktopLauncher.
 */
#include "app/DesktopPlatform.h"
#include "platform/Launcher.h"
#include "platform/desktop/DesktopLauncher.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

QList<QJsonObject> recordedLines(const QString& path) {
  QFile file(path);
  QList<QJsonObject> lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  // Each non-empty line is parsed as its own JSON document; the empty piece after the last newline
  // is skipped.
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty()) lines.append(QJsonDocument::fromJson(line).object());
  return lines;
}

}  // namespace

TEST(DesktopPlatform, RecordingOverrideStartsNothingAndWritesEachRequest) {
  QTemporaryDir dir;
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PICTOLY_PLATFORM"), QStringLiteral("recording"));
  const QString recordFile = dir.filePath(QStringLiteral("launches.jsonl"));
  environment.insert(QStringLiteral("PICTOLY_RECORD_FILE"), recordFile);
  // The launcher is taken from the platform object that choosePlatform returns for this
  // environment.
  const std::unique_ptr<Launcher> launcher = choosePlatform(environment, dir.path())->launcher();

  // A program that would really run leaves a file behind; the recording launcher must not start it.
  const QString marker = dir.filePath(QStringLiteral("ran"));
  // /bin/touch would create the marker if it really ran, so the marker's absence below shows that
  // nothing was started.
  EXPECT_TRUE(launcher->startProgram(QStringLiteral("/bin/touch"), {marker}, dir.path()));
  bool ended = false;
  // The watched start reports success at once, but its end callback runs only from the event loop.
  EXPECT_TRUE(launcher->startProgramWatched(QStringLiteral("/bin/touch"), {marker}, [&ended] { ended = true; }));
  EXPECT_TRUE(launcher->openUrl(QUrl(QStringLiteral("https://example.org/a b"))));
  EXPECT_FALSE(ended) << "a watched program ends from the event loop, as a real one would";
  // One pass of the event loop delivers the queued end.
  QCoreApplication::processEvents();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(QFile::exists(marker));

  const QList<QJsonObject> lines = recordedLines(recordFile);
  ASSERT_EQ(lines.size(), 3);
  // Lines follow call order: the plain start with its folder, then the watched start, then the
  // opened link.
  EXPECT_EQ(lines[0][QStringLiteral("start")].toString(), QStringLiteral("/bin/touch"));
  EXPECT_EQ(lines[0][QStringLiteral("arguments")].toArray().first().toString(), marker);
  EXPECT_EQ(lines[0][QStringLiteral("folder")].toString(), dir.path());
  EXPECT_EQ(lines[1][QStringLiteral("start")].toString(), QStringLiteral("/bin/touch"));
  // The link is recorded in encoded form, so the space becomes %20.
  EXPECT_EQ(lines[2][QStringLiteral("open")].toString(), QStringLiteral("https://example.org/a%20b"));
}

TEST(DesktopPlatform, RecordFileDefaultsToTheProgramFolder) {
  QTemporaryDir dir;
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PICTOLY_PLATFORM"), QStringLiteral("recording"));
  choosePlatform(environment, dir.path())->launcher()->openUrl(QUrl(QStringLiteral("https://example.org/")));
  EXPECT_EQ(recordedLines(dir.filePath(QStringLiteral("launches.jsonl"))).size(), 1);
}

TEST(DesktopPlatform, WithoutTheOverrideTheDesktopLauncherIsUsed) {
  QTemporaryDir dir;
  // The match is case-sensitive: Recording with a capital R falls back to the desktop launcher, as
  // do other values and an unset variable.
  for (const char* value : {"", "desktop", "Recording", "fake"}) {
    QProcessEnvironment environment;
    // The empty case leaves the variable unset rather than set to an empty value.
    if (*value) environment.insert(QStringLiteral("PICTOLY_PLATFORM"), QString::fromLatin1(value));
    const std::unique_ptr<Launcher> launcher = choosePlatform(environment, dir.path())->launcher();
    EXPECT_NE(dynamic_cast<DesktopLauncher*>(launcher.get()), nullptr) << value;
  }
}
