/*
 * Tests how the updater reads its server INI data and command line. ReleaseInfo is read from
 * [VerInfo] and [SoftInfo], AppDescription from [AppInfo], and the version helpers compare and
 * format releases. All of them first parse the text through ServerInfoFile::parse and then apply
 * defaults, limits and plainFileName to each value. The cases pin down which inputs are refused,
 * what each missing or malformed value becomes, and how setup names are cut down to a single file
 * name.
 */
#include "settings/IniFile.h"
#include "updater/AppDescription.h"
#include "updater/PlainFileName.h"
#include "updater/ReleaseInfo.h"
#include "updater/ServerInfoFile.h"
#include "updater/UpdateCommandLine.h"
#include "updater/VersionNumber.h"

#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

const QString kProduct = QStringLiteral("紫晶鹿截屏");
const QByteArray kHash = QByteArray(64, 'a');

std::optional<ReleaseInfo> release(const QByteArray& ini) {
  return readReleaseInfo(ServerInfoFile::parse(ini), kProduct);
}

TEST(ReleaseInfoTest, ReadsEveryKey) {
  const auto info = release(
      "[VerInfo]\r\nMajor=3\r\nMinor=1\r\nRevision=10\r\n[SoftInfo]\r\nName=New one\r\nIntro=a\\nb\r\n"
      "Url=http://127.0.0.1/x.AppImage\r\nSetup=x.AppImage\r\nSha256=" +
      kHash.toUpper() + "\r\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, (ReleaseVersion{3, 1, 10}));
  EXPECT_EQ(info->title, QStringLiteral("New one"));
  EXPECT_EQ(info->intro, QStringLiteral("a\r\nb"));
  EXPECT_EQ(info->url, QStringLiteral("http://127.0.0.1/x.AppImage"));
  EXPECT_EQ(info->setup, QStringLiteral("x.AppImage"));
  EXPECT_EQ(info->sha256, kHash);
}

TEST(ReleaseInfoTest, DefaultsForMissingValues) {
  const auto info = release("[VerInfo]\nMajor=3\nMinor=1\nRevision=3\n[SoftInfo]\nName=\nSetup=../\nSha256=xyz\n");
  ASSERT_TRUE(info);
  // An empty Name falls back to the product name plus the short version text, so 3,1,3 gives
  // "V3.13".
  EXPECT_EQ(info->title, QString::fromUtf8("紫晶鹿截屏 V3.13"));
  // "../" leaves no plain file name, so the default name built from the version digits 313 is
  // used.
  EXPECT_EQ(info->setup, QStringLiteral("Pictoly313_setup.exe"));
  EXPECT_TRUE(info->intro.isEmpty());
  EXPECT_TRUE(info->sha256.isEmpty());  // not a hash: treated as none
}

TEST(ReleaseInfoTest, RefusesFilesWithoutTheThreeVersionKeys) {
  for (const QByteArray& ini :
       {QByteArray(), QByteArray("<html>404</html>"), QByteArray("[VerInfo]\nMajor=3\nMinor=1\n"),
        QByteArray("[VerInfo]\nMajor=3\nMinor=\nRevision=1\n"),
        QByteArray("[SoftInfo]\nMajor=3\nMinor=1\nRevision=1\n")}) {
    // Missing, empty or misplaced version keys (Minor left empty, keys under [SoftInfo]) all
    // refuse the whole file.
    EXPECT_FALSE(release(ini)) << ini.constData();
  }
  // Present but not numbers: they count as 0.
  const auto info = release("[VerInfo]\nMajor=x\nMinor=1\nRevision=2\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, (ReleaseVersion{0, 1, 2}));
}

TEST(ReleaseInfoTest, SetupNameStaysInsideItsFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"../../evil.sh", "evil.sh"}, {"..\\..\\evil.exe", "evil.exe"}, {"/etc/passwd", "passwd"}, {"a/b\tc", "bc"}};
  for (const auto& [setup, expected] : cases) {
    const auto info = release(QByteArray("[VerInfo]\nMajor=1\nMinor=0\nRevision=0\n[SoftInfo]\nSetup=") + setup + '\n');
    ASSERT_TRUE(info);
    EXPECT_EQ(info->setup, QString::fromUtf8(expected)) << setup;
  }
}

TEST(ReleaseInfoTest, LongValuesAreCut) {
  const auto info =
      release("[VerInfo]\nMajor=1\nMinor=0\nRevision=0\n[SoftInfo]\nIntro=" + QByteArray(9000, 'x') + '\n');
  ASSERT_TRUE(info);
  // A 9000-character value is cut to kMaxValueLength.
  EXPECT_EQ(info->intro.size(), ServerInfoFile::kMaxValueLength);
}

struct CompareCase {
  ReleaseVersion installed;
  ReleaseVersion newest;
  bool newer;
};

TEST(ReleaseInfoTest, NewerComparesMajorMinorRevision) {
  const CompareCase cases[] = {
      {{3, 1, 2}, {3, 1, 10}, true},  // 2 < 10 as numbers
      {{3, 1, 2}, {3, 1, 2}, false}, {{3, 1, 2}, {3, 2, 0}, true},  {{3, 1, 2}, {4, 0, 0}, true},
      {{3, 1, 2}, {2, 9, 9}, false}, {{3, 2, 0}, {3, 1, 9}, false}, {{0, 0, 0}, {0, 0, 1}, true},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(isNewer(c.installed, c.newest), c.newer)
        << c.installed.major << c.installed.minor << c.installed.revision << " vs " << c.newest.major << c.newest.minor
        << c.newest.revision;
  }
}

TEST(ReleaseInfoTest, VersionTextsAndTheAutoCheckChoice) {
  EXPECT_EQ(shortVersionText({3, 1, 2}), QStringLiteral("V3.12"));
  EXPECT_TRUE(offersAutoCheckChoice({3, 1, 2}));
  EXPECT_FALSE(offersAutoCheckChoice({2, 9, 0}));  // 290
  EXPECT_FALSE(offersAutoCheckChoice({3, 1, 1}));
  // The three parts are joined as digits and compared with 312: 3,1,2 gives 312 (offered), 3,1,1
  // gives 311 and 2,9,0 gives 290 (not), while 1,0,10 gives 1010.
  EXPECT_TRUE(offersAutoCheckChoice({1, 0, 10}));  // "1010" is above 312, as the digits go
}

TEST(ReleaseInfoTest, InstalledVersionFromProgramOrConfig) {
  EXPECT_EQ(installedFromProgram(VersionNumber(3, 1, 0, 2)), (ReleaseVersion{3, 1, 2}));
  EXPECT_FALSE(installedFromProgram(VersionNumber()));

  QTemporaryDir dir;
  const IniFile config(dir.filePath("config.ini"));
  EXPECT_EQ(installedFromConfig(config), (ReleaseVersion{0, 0, 0}));  // no file: anything is newer
  test::spill(config.path(), "[Version]\r\nMajor=3\r\nMinor=1\r\nRevision=junk\r\n");
  // A non-numeric Revision counts as 0, as in the server file.
  EXPECT_EQ(installedFromConfig(config), (ReleaseVersion{3, 1, 0}));
}

TEST(AppDescriptionTest, ReadsKeysWithDefaultsAndLimits) {
  const auto full = readAppDescription(ServerInfoFile::parse(
      "[AppInfo]\nName=Tool\nUrl=http://h/t.exe\nSetup=../t.exe\nIntro=x\\ny\nCountdown=3\nDownloadingTip=wait\n"
      "Sha256=" +
      kHash + "\n"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->setup, QStringLiteral("t.exe"));
  EXPECT_EQ(full->intro, QStringLiteral("x\r\ny"));
  EXPECT_EQ(full->countdown, 3);
  EXPECT_EQ(full->downloadingTip, QStringLiteral("wait"));
  EXPECT_EQ(full->sha256, kHash);

  // An empty, non-numeric, negative or too large countdown falls back to 10 seconds, while an
  // explicit 0 is kept.
  const std::pair<const char*, int> countdowns[] = {{"", 10}, {"abc", 10}, {"-5", 10}, {"99999", 10}, {"0", 0}};
  for (const auto& [text, seconds] : countdowns) {
    const auto app = readAppDescription(
        ServerInfoFile::parse(QByteArray("[AppInfo]\nName=Tool\nUrl=http://h/t.exe\nCountdown=") + text + '\n'));
    ASSERT_TRUE(app);
    EXPECT_EQ(app->countdown, seconds) << text;
    EXPECT_EQ(app->downloadingTip, QString::fromUtf8("提示：下载完成后，将会自动进行应用的安装"));
  }

  // Name and Url are both required; missing either refuses the description.
  EXPECT_FALSE(readAppDescription(ServerInfoFile::parse("[AppInfo]\nName=Tool\n")));
  EXPECT_FALSE(readAppDescription(ServerInfoFile::parse("[AppInfo]\nUrl=http://h/t.exe\n")));
}

TEST(AppDescriptionTest, OnlyProgramsStart) {
  const std::pair<const char*, bool> cases[] = {{"t.exe", true}, {"T.EXE", true},  {"t.AppImage", true},
                                                {"t.deb", true}, {"t.zip", false}, {"", false}};
  for (const auto& [setup, starts] : cases) {
    AppDescription app;
    app.setup = QString::fromUtf8(setup);
    EXPECT_EQ(app.startsAfterDownload(), starts) << setup;
  }
}

TEST(PlainFileNameTest, KeepsOnlyTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"evil", "evil"},
      {"../../evil", "evil"},
      {"..", ""},
      {".", ""},
      {"a/", ""},
      {"a\\b", "b"},
      {" x.exe ", "x.exe"},
      {"\x01x", "x"},
      {"中文.exe", "中文.exe"},
  };
  for (const auto& [name, plain] : cases) {
    // Only the last component is kept; "." and ".." and a trailing slash leave nothing,
    // surrounding spaces and control characters are dropped, and non-ASCII names survive.
    EXPECT_EQ(plainFileName(QString::fromUtf8(name)), QString::fromUtf8(plain)) << name;
  }
}

struct CommandCase {
  QStringList arguments;
  UpdateCommand::Kind kind;
  const char* appName;
};

TEST(UpdateCommandLineTest, VersionCheckUnlessSlashDAndAName) {
  using Kind = UpdateCommand::Kind;
  const CommandCase cases[] = {
      {{}, Kind::VersionCheck, ""},
      {{"/d:"}, Kind::VersionCheck, ""},
      {{"/x"}, Kind::VersionCheck, ""},
      {{"/D:MyApp.INI"}, Kind::AppDownload, "myapp.ini"},  // the whole line is lower-cased
      {{"  /d:app  "}, Kind::AppDownload, "app"},
      {{"/d:../../evil"}, Kind::AppDownload, "evil"},
      {{"/d:my", "app"}, Kind::AppDownload, "my app"},
      {{"/d:.."}, Kind::AppDownload, ""},
  };
  for (const CommandCase& c : cases) {
    const UpdateCommand command = parseUpdateCommandLine(c.arguments);
    EXPECT_EQ(command.kind, c.kind) << c.arguments.join(u'|').toStdString();
    EXPECT_EQ(command.appName, QString::fromUtf8(c.appName)) << c.arguments.join(u'|').toStdString();
  }
}

}  // namespace
