/*
 * Tests IniFile, which reads and writes one INI file on disk, together with its Session batch and
 * the ConfigStore that fronts config.ini and a skins file. Each plain read or write works on the
 * file as it is at that moment. WriteBack::Yes stores the default when a key is missing or empty.
 * A Session collects reads and writes in memory and applies them on commit or when it ends, merged
 * onto the file as it is then. A missing file is recovered from the file named by
 * safefile::bakPath.
 */
#include "common/SafeFile.h"
#include "settings/ConfigStore.h"
#include "settings/IniFile.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace pictoly;
using test::slurp;
using test::spill;

namespace {

// Each test gets a fresh temporary folder; path() names a config.ini in it that exists only once a
// test creates it.
class IniFileTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.filePath("config.ini"); }
  QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadOfMissingKeyWithWriteBackStoresTheDefault) {
  const IniFile ini(path());
  EXPECT_EQ(ini.read("Setting", "SnapMode", "0", WriteBack::Yes), "0");
  EXPECT_EQ(slurp(path()), "[Setting]\r\nSnapMode=0\r\n");
}

// WriteBack::No neither creates a missing file nor turns the LF line ends of an existing one into
// CR LF.
TEST_F(IniFileTest, ReadWithoutWriteBackLeavesTheFileAlone) {
  const IniFile ini(path());
  EXPECT_EQ(ini.read("Setting", "CheckUpdate", "True", WriteBack::No), "True");
  EXPECT_FALSE(QFileInfo::exists(path()));

  ASSERT_TRUE(spill(path(), "[Setting]\nA=1\n"));
  ini.read("Setting", "CheckUpdate", "True", WriteBack::No);
  EXPECT_EQ(slurp(path()), "[Setting]\nA=1\n");
}

// The empty entry is filled in where it stands, so A and B keep their places around it.
TEST_F(IniFileTest, EmptyValueWithWriteBackIsRewrittenWithTheDefault) {
  ASSERT_TRUE(spill(path(), "[Setting]\r\nA=1\r\ncpq=\r\nB=2\r\n"));
  const IniFile ini(path());
  EXPECT_EQ(ini.read("Setting", "cpq", "80", WriteBack::Yes), "80");
  EXPECT_EQ(slurp(path()), "[Setting]\r\nA=1\r\ncpq=80\r\nB=2\r\n");
}

TEST_F(IniFileTest, WriteToMissingFileCreatesOneSectionWithOneEntry) {
  const IniFile ini(path());
  EXPECT_TRUE(ini.write("Setting", "OutMode", "1"));
  EXPECT_EQ(slurp(path()), "[Setting]\r\nOutMode=1\r\n");
}

// The outside rewrite between the write and the read shows that IniFile keeps no cached copy of
// the file.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
  const IniFile ini(path());
  ini.write("Setting", "k", "1");
  ASSERT_TRUE(spill(path(), "[Setting]\r\nk=changed by another program\r\n"));
  EXPECT_EQ(ini.read("Setting", "k", "", WriteBack::No), "changed by another program");
}

// With only the bak file present, reads use it and the first write builds on its contents, so the
// old entry k comes back next to j.
TEST_F(IniFileTest, MissingFileIsRecoveredFromACompleteBak) {
  ASSERT_TRUE(spill(safefile::bakPath(path()), "[Setting]\r\nk=from bak\r\n"));
  const IniFile ini(path());
  EXPECT_EQ(ini.read("Setting", "k", "", WriteBack::No), "from bak");
  EXPECT_TRUE(ini.write("Setting", "j", "2"));
  EXPECT_EQ(slurp(path()), "[Setting]\r\nk=from bak\r\nj=2\r\n");
}

// A write that cannot create the file returns false, and a later read with write-back still
// returns the default.
TEST_F(IniFileTest, WriteIntoMissingFolderFailsQuietly) {
  const IniFile ini(m_dir.filePath("no/such/config.ini"));
  EXPECT_FALSE(ini.write("Setting", "k", "1"));
  EXPECT_EQ(ini.read("Setting", "k", "d", WriteBack::Yes), "d");
}

// readable lists only the keys whose values must survive; keys left out, such as B after the
// binary blob, are not checked.
struct GarbageCase {
  const char* name;
  QByteArray file;
  std::vector<std::pair<const char*, const char*>> readable;  // key -> value in section "Setting"
};

class IniFileGarbage : public ::testing::TestWithParam<GarbageCase> {};

// Whatever is in the file, readable keys stay readable and a write loses no line.
TEST_P(IniFileGarbage, KeepsEveryLineThroughAWrite) {
  const GarbageCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("config.ini");
  ASSERT_TRUE(spill(path, c.file));
  const IniFile ini(path);
  for (const auto& [key, value] : c.readable) EXPECT_EQ(ini.read("Setting", key, "<d>", WriteBack::No), value) << key;

  ASSERT_TRUE(ini.write("Setting", "NewKey", "new"));
  const QByteArray after = slurp(path);
  // Each original line, with its CR removed, must appear in the new file followed by CR LF; this
  // includes a last line that had no line end. The message shows the first 60 bytes in hex so
  // binary lines print legibly.
  for (const QByteArray& line : c.file.split('\n')) {
    QByteArray content = line;
    if (content.endsWith('\r')) content.chop(1);
    EXPECT_TRUE(after.contains(content + "\r\n")) << "lost: " << content.left(60).toHex().constData();
  }
  for (const auto& [key, value] : c.readable) EXPECT_EQ(ini.read("Setting", key, "<d>", WriteBack::No), value) << key;
  EXPECT_EQ(ini.read("Setting", "NewKey", "<d>", WriteBack::No), "new");
}

// 512 bytes from a fixed formula, so the data is the same on every run.
QByteArray binaryBlob() {
  QByteArray blob;
  for (int i = 0; i < 512; ++i) blob.append(static_cast<char>((i * 37 + 11) % 256));
  return blob;
}

// CutInTheMiddle and CutSectionHeader end in the middle of a line, and that partial line must
// still come back whole. orphan sits before any section, so it is not found in Setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileGarbage,
    ::testing::Values(
        GarbageCase{"BinaryBytes", "[Setting]\r\nA=1\r\n" + binaryBlob() + "\r\nB=2\r\n", {{"A", "1"}}},
        GarbageCase{"NulBytes", test::bytes("[Setting]\r\nA=1\r\nx\0y=\0\0\r\nB=2\r\n"), {{"A", "1"}, {"B", "2"}}},
        GarbageCase{
            "HugeLine", "[Setting]\r\nA=1\r\n" + QByteArray(5000, 'z') + "\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}},
        GarbageCase{"CutInTheMiddle", "[Setting]\r\nA=1\r\nB=2\r\nC=\xBD", {{"A", "1"}, {"B", "2"}}},
        GarbageCase{"LinesWithoutEqualsAndKeysBeforeAnySection",
                    "orphan=1\r\njunk\r\n[Setting]\r\nnoise\r\nA=1\r\n",
                    {{"A", "1"}, {"orphan", "<d>"}}},
        GarbageCase{"CutSectionHeader", "[Setting]\r\nA=1\r\n[Sett", {{"A", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The session reads the file once. B is written back because of WriteBack::Yes, C is not, and D is
// a plain write. The commit applies these pending changes to the file as it is at that time, so
// Other=9, written in between, survives and B and D follow it.
TEST_F(IniFileTest, SessionReadsOnceAndWritesOnceKeepingOtherProgramsChanges) {
  ASSERT_TRUE(spill(path(), "[Setting]\r\nA=1\r\n"));
  const IniFile ini(path());
  IniFile::Session session(ini);
  EXPECT_EQ(session.read("Setting", "A", "0", WriteBack::Yes), "1");
  EXPECT_EQ(session.read("Setting", "B", "2", WriteBack::Yes), "2");
  EXPECT_EQ(session.read("Setting", "C", "3", WriteBack::No), "3");
  session.write("Setting", "D", "4");
  EXPECT_EQ(session.read("Setting", "D", "x", WriteBack::Yes), "4") << "the session sees its own writes";
  EXPECT_EQ(slurp(path()), "[Setting]\r\nA=1\r\n") << "nothing written before commit";

  ASSERT_TRUE(spill(path(), "[Setting]\r\nA=1\r\nOther=9\r\n"));  // another program meanwhile
  EXPECT_TRUE(session.commit());
  EXPECT_EQ(slurp(path()), "[Setting]\r\nA=1\r\nOther=9\r\nB=2\r\nD=4\r\n");
}

// Leaving the scope commits the write-back of A without any call to commit.
TEST_F(IniFileTest, SessionCommitsWhenItEnds) {
  {
    IniFile::Session session{IniFile(path())};
    session.read("Setting", "A", "1", WriteBack::Yes);
  }
  EXPECT_EQ(slurp(path()), "[Setting]\r\nA=1\r\n");
}

TEST_F(IniFileTest, WritesOfTheValuesTheFileHoldsLeaveItUntouched) {
  // Line ends the writer would not produce show whether the file was rewritten.
  ASSERT_TRUE(spill(path(), "[Version]\nMajor=3\nMinor=1\n"));
  const IniFile ini(path());
  EXPECT_TRUE(ini.write("Version", "Major", "3"));
  {
    IniFile::Session session(ini);
    session.write("version", "minor", "1");
    session.read("Version", "Major", "9", WriteBack::Yes);
    EXPECT_TRUE(session.commit());
  }
  // Writes and write-backs of values the file already holds, even when names differ in case,
  // change nothing, so the LF ends remain and no bak file is made.
  EXPECT_EQ(slurp(path()), "[Version]\nMajor=3\nMinor=1\n");
  EXPECT_FALSE(QFileInfo::exists(safefile::bakPath(path())));

  // A real change rewrites the whole file, so every line end becomes CR LF.
  EXPECT_TRUE(ini.write("Version", "Minor", "2"));
  EXPECT_EQ(slurp(path()), "[Version]\r\nMajor=3\r\nMinor=2\r\n");
}

// Numbers come from the skins file, with section and key matched regardless of case. Text that is
// not a number gives 0, and write-back stores the default 42 at the end of the file.
TEST(ConfigStore, SkinsNumberIsTheNumberOrZero) {
  QTemporaryDir dir;
  const ConfigStore store(dir.filePath("config.ini"), dir.filePath("skins.sc"));
  ASSERT_TRUE(spill(dir.filePath("skins.sc"), "[adamant]\r\nc1=16777215\r\nc2=red\r\nc3=-5\r\n"));
  EXPECT_EQ(store.readSkinsNumber("adamant", "c1", "0", WriteBack::No), 16777215);
  EXPECT_EQ(store.readSkinsNumber("adamant", "c2", "0", WriteBack::No), 0);
  EXPECT_EQ(store.readSkinsNumber("ADAMANT", "C3", "0", WriteBack::No), -5);
  EXPECT_EQ(store.readSkinsNumber("adamant", "c4", "42", WriteBack::Yes), 42);
  EXPECT_TRUE(slurp(dir.filePath("skins.sc")).endsWith("c4=42\r\n"));
}

// The two-argument forms use section Setting and the three-argument forms name their section; the
// new section Version is appended after Setting.
TEST(ConfigStore, SettingSectionByDefaultOtherSectionsByName) {
  QTemporaryDir dir;
  const ConfigStore store(dir.filePath("config.ini"), dir.filePath("skins.sc"));
  EXPECT_TRUE(store.writeText("SnapMode", "2"));
  EXPECT_TRUE(store.writeText("Version", "Major", "1"));
  EXPECT_EQ(store.readText("SnapMode", "0"), "2");
  EXPECT_EQ(store.readText("Version", "Major", "0"), "1");
  EXPECT_EQ(slurp(dir.filePath("config.ini")), "[Setting]\r\nSnapMode=2\r\n[Version]\r\nMajor=1\r\n");
}

}  // namespace
