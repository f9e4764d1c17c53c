/*
 * Tests ProcessVersionReader, which runs a program and turns the first line it prints into a
 * VersionNumber. The reader hands back a result through a callback from the event loop. A program
 * that cannot run, prints nothing usable, fails or hangs yields an invalid version rather than no
 * answer. readVersion() checks that the callback never fires inside read() and fires exactly once.
 * Shell scripts in a temporary directory stand in for each kind of program.
 */
#include "updater/ProcessVersionReader.h"

#include "common/Version.h"
#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace pictoly;
using pictoly::test::spill;
using pictoly::test::writeScript;

namespace {

std::optional<VersionNumber> readVersion(ProcessVersionReader& reader, const QString& program) {
  std::optional<VersionNumber> result;
  int answers = 0;
  reader.read(program, [&](const VersionNumber& version) {
    result = version;
    ++answers;
  });
  EXPECT_EQ(answers, 0) << "the answer must come from the event loop";
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 10000));
  // The extra 20 ms leaves room for a second, unwanted callback to be counted.
  QTest::qWait(20);
  EXPECT_EQ(answers, 1);
  return result;
}

TEST(ProcessVersionReader, ReadsTheRealUpdateProgram) {
  ProcessVersionReader reader;
  const auto version = readVersion(reader, QStringLiteral(PICTOLY_UPDATE_EXE));
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->toString(), QString::fromLatin1(version::kText));
}

TEST(ProcessVersionReader, AnythingButAVersionLineGivesNone) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* script;  // nullptr: no file at all
    bool executable;
    const char* expected;  // "" = invalid
  };
  const Case cases[] = {
      {"old program", "echo 1.1.9.0", true, "1.1.9.0"},
      {"first line counts", "echo 1.1.0.2; echo 9.9.9.9", true, "1.1.0.2"},
      {"no file", nullptr, true, ""},
      {"not executable", "echo 1.2.0.0", false, ""},
      {"says nothing", "exit 0", true, ""},
      {"garbage", "echo PictolyUpdate version two", true, ""},
      {"fails", "echo 1.2.0.0; exit 3", true, ""},
      {"hangs", "exec sleep 30", true, ""},
  };
  // The "hangs" case sleeps 30 s but must be answered within readVersion's 10000 ms wait, so the
  // reader has to stop waiting on its own.
  ProcessVersionReader reader(nullptr, 1000);
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString("prog%1").arg(index++));
    if (c.script && c.executable) writeScript(path, c.script);
    // Written without the executable bit, so the script exists but cannot be started.
    if (c.script && !c.executable) spill(path, QByteArray("#!/bin/sh\n") + c.script + "\n");
    const auto version = readVersion(reader, path);
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->toString(), QString::fromLatin1(c.expected));
  }
}

TEST(ProcessVersionReader, ParsesOnlyTheFirstLine) {
  EXPECT_EQ(ProcessVersionReader::parseAnswer("1.2.0.3\r\n").toString(), "1.2.0.3");
  EXPECT_EQ(ProcessVersionReader::parseAnswer("1.2.0.3").toString(), "1.2.0.3");
  // A leading empty line makes the first line blank, so the version after it is ignored.
  EXPECT_FALSE(ProcessVersionReader::parseAnswer("\n1.2.0.3\n").isValid());
}

}  // namespace
