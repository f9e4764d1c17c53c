/*
 * Tests Settings, which loads catalogued keys from config.ini through a ConfigStore at start-up,
 * keeps them in memory, checks and migrates them, and writes changes back. SettingsFixture gives
 * each test its own program folder, writes config.ini as GB18030 under [Setting], and reads stored
 * values back through IniDocument. The cases cover first start, defaults that depend on other
 * keys, rejected values, boolean forms, one-off migrations, default folders, setters, inverted
 * options, on-demand keys, undecodable text and failing writes.
 */
#include "common/Gb18030.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

using namespace pictoly;

namespace {

// A program folder of its own, with config.ini in it.
class SettingsFixture : public ::testing::Test {
 protected:
  // Members are built in declaration order, so m_appDir and m_store exist before m_settings is
  // built and context() reads m_appDir.
  SettingsFixture()
      : m_appDir(m_dir.path() + u'/'),
        m_store(m_appDir + "config.ini", m_appDir + "skins/skins.sc"),
        m_settings(m_store, context()) {}

  // The default screenshot and external-edit folders lie under the program folder, and their
  // trailing slashes are part of the expected stored text.
  SettingsContext context() const {
    return {m_appDir, m_appDir + QStringLiteral("屏幕截图/"), m_appDir + QStringLiteral("外接图片编辑器编辑截图/")};
  }
  // An ASSERT inside a helper only leaves the helper; the test then goes on.
  void givenConfig(const QString& settingLines) {
    ASSERT_TRUE(test::spill(m_appDir + "config.ini", gb18030::encode("[Setting]\r\n" + settingLines)));
  }
  // Parses the file afresh on each call, so stored() shows what is on disk, not what Settings
  // holds in memory.
  IniDocument file() const { return IniDocument::parse(test::slurp(m_appDir + "config.ini")); }
  std::optional<QString> stored(const char* key) const { return file().value("Setting", key); }

  QTemporaryDir m_dir;
  QString m_appDir;
  ConfigStore m_store;
  Settings m_settings;
};

using FirstStart = SettingsFixture;

// A key should be in the file exactly when it is loaded at start-up, meaning neither WrittenOnly
// nor given a Runtime default, and is marked WriteBack::Yes. The map then fixes the default text
// of selected keys, including folder paths built from the context.
TEST_F(FirstStart, WritesEveryLoadedKeyInDefaultForm) {
  m_settings.loadAtStartup();
  const IniDocument ini = file();

  for (const SettingSpec& spec : settingsCatalogue()) {
    const bool loaded = spec.readTime != ReadTime::WrittenOnly && spec.rule != DefaultRule::Runtime;
    const bool expected = loaded && spec.writeBack == WriteBack::Yes;
    EXPECT_EQ(ini.value("Setting", spec.key).has_value(), expected) << spec.key;
  }
  // edBackColor is read (with write-back) as the default of the no-wb CMBGColor.
  const std::map<const char*, QString> defaults{
      {keys::WithMouse, "True"},
      {keys::WithPreview, "False"},
      {keys::SnapMode, "0"},
      {keys::DelayTime, "6"},
      {keys::CDLeft, "-9000"},
      {keys::HotKeyItem[0], "2"},
      {keys::HotKeyItem[5], "29"},
      {keys::ImgMB, QStringLiteral("截图##")},
      {keys::ImgMBNew, "1"},
      {keys::SaveTypeNew, "2"},
      {keys::isMD7, "True"},
      {keys::SaveDir, context().screenshotDir},
      {keys::ExtImgEditDir, context().extEditShotDir},
      {keys::OpenDir1, context().screenshotDir},
      {keys::MarkPicOpenDir1, m_appDir},
      {keys::MarkTextColor, "255"},
      {keys::edForeColor, "0"},
      {keys::edBackColor, "16777215"},
      {keys::PrevWallpaper, ""},
  };
  for (const auto& [key, value] : defaults) EXPECT_EQ(ini.value("Setting", key), value) << key;
}

// loadAtStartupKeepingWrites makes the values readable at once but holds the write-backs until
// commitStartupWrites, so no file exists yet. The commit stores the defaults without overwriting
// the 1234 set in between.
TEST_F(FirstStart, KeptWritesReachTheFileOnlyOnCommitAndKeepWritesMadeMeanwhile) {
  m_settings.loadAtStartupKeepingWrites();
  EXPECT_FALSE(QFileInfo::exists(m_appDir + "config.ini"));
  EXPECT_EQ(m_settings.intValue(keys::CDLeft), -9000);  // the values are there at once

  m_settings.setInt(keys::CDLeft, 1234);
  m_settings.commitStartupWrites();
  EXPECT_EQ(stored(keys::DelayTime), "6");
  EXPECT_EQ(stored(keys::CDLeft), "1234");
}

// withMouse and withPreview return the opposite of the stored boolean: WithMouse is stored True on
// first start, so withMouse() is false.
TEST_F(FirstStart, EffectiveOptionsExcludeTheCursorAndShowThePreview) {
  m_settings.loadAtStartup();
  EXPECT_FALSE(m_settings.withMouse());
  EXPECT_TRUE(m_settings.withPreview());
  EXPECT_TRUE(m_settings.boolValue(keys::WithMouse)) << "boolValue gives the stored form";
}

TEST_F(FirstStart, CreatesTheDefaultFolders) {
  m_settings.loadAtStartup();
  EXPECT_TRUE(QFileInfo(context().screenshotDir).isDir());
  EXPECT_TRUE(QFileInfo(context().extEditShotDir).isDir());
  EXPECT_EQ(m_settings.text(keys::SaveDir), context().screenshotDir);
}

// MarkTextColor takes the stored edForeColor as its default, and CMBGColor and RPBGColor take
// edBackColor. CMBGColor has no write-back, so it stays out of the file.
TEST_F(SettingsFixture, DefaultsDependingOnOtherKeysUseTheirStoredValues) {
  givenConfig("edForeColor=12345\r\nedBackColor=777\r\n");
  m_settings.loadAtStartup();
  EXPECT_EQ(m_settings.intValue(keys::MarkTextColor), 12345);
  EXPECT_EQ(m_settings.intValue(keys::CMBGColor), 777);
  EXPECT_EQ(m_settings.intValue(keys::RPBGColor), 777);
  EXPECT_FALSE(stored(keys::CMBGColor).has_value());
}

// A value that does not convert or is out of range is not taken, and its entry in the file stays
// as it was. What stands instead differs by key: the type's zero for SnapMode, OutMode, HideWin,
// MarkPicOpacity and SnapMonitor, but 80, 4 and "6" for cpq, SaveType and DelayTime.
TEST_F(SettingsFixture, UnconvertibleOrOutOfRangeValuesKeepThePreviousValueAndStayInTheFile) {
  givenConfig(
      "SnapMode=abc\r\nOutMode=9\r\ncpq=0\r\nSaveType=9\r\nSaveTypeNew=2\r\nDelayTime=61\r\nHideWin=maybe\r\n"
      "MarkPicOpacity=half\r\nSnapMonitor=-1\r\n");
  m_settings.loadAtStartup();
  EXPECT_EQ(m_settings.intValue(keys::SnapMode), 0) << "zero value at start-up";
  EXPECT_EQ(m_settings.intValue(keys::OutMode), 0);
  EXPECT_EQ(m_settings.intValue(keys::cpq), 80) << "0 is not a quality: the default stands in";
  EXPECT_EQ(m_settings.intValue(keys::SaveType), 4);
  EXPECT_EQ(m_settings.text(keys::DelayTime), "6");
  EXPECT_FALSE(m_settings.boolValue(keys::HideWin));
  EXPECT_EQ(m_settings.realValue(keys::MarkPicOpacity), 0.0);
  EXPECT_EQ(m_settings.intValue(keys::SnapMonitor), 0);
  for (const auto& [key, text] : std::map<const char*, const char*>{
           {keys::SnapMode, "abc"}, {keys::cpq, "0"}, {keys::DelayTime, "61"}, {keys::SnapMonitor, "-1"}}) {
    EXPECT_EQ(stored(key), text) << key;
  }

  // Once the run has set 3, a bad value found later by refresh leaves 3 in place instead of
  // falling to zero.
  m_settings.setInt(keys::SnapMode, 3);
  ASSERT_TRUE(m_store.writeText(keys::SnapMode.name, "x"));
  m_settings.refresh(keys::SnapMode);
  EXPECT_EQ(m_settings.intValue(keys::SnapMode), 3) << "a later bad read keeps the value of the run";
}

// TRUE, true, -1 and 1 read as true, and 0 as false. yes is not a boolean form, so ShowCountDown
// keeps false.
TEST_F(SettingsFixture, BooleanForms) {
  givenConfig("HideWin=TRUE\r\nIsDelay=true\r\nPlayOK=-1\r\nGrayScaleImg=1\r\nCatchCM=0\r\nShowCountDown=yes\r\n");
  m_settings.loadAtStartup();
  EXPECT_TRUE(m_settings.boolValue(keys::HideWin));
  EXPECT_TRUE(m_settings.boolValue(keys::IsDelay));
  EXPECT_TRUE(m_settings.boolValue(keys::PlayOK));
  EXPECT_TRUE(m_settings.boolValue(keys::GrayScaleImg));
  EXPECT_FALSE(m_settings.boolValue(keys::CatchCM));
  EXPECT_FALSE(m_settings.boolValue(keys::ShowCountDown)) << "letters leave the zero value";
}

// WPLHType counts as on only for 1, so 5 becomes 0. MarkTextText is cut to 100 characters in
// memory while the file keeps all 150.
TEST_F(SettingsFixture, WebHeightLimitOnlyOnForOneAndWatermarkTextCutTo100) {
  givenConfig("WPLHType=5\r\nMarkTextText=" + QByteArray(150, 'w') + "\r\n");
  m_settings.loadAtStartup();
  EXPECT_EQ(m_settings.intValue(keys::WPLHType), 0);
  EXPECT_EQ(m_settings.text(keys::MarkTextText), QString(100, u'w'));
  EXPECT_EQ(stored(keys::MarkTextText)->size(), 150);

  ASSERT_TRUE(m_store.writeText(keys::WPLHType.name, "1"));
  m_settings.refresh(keys::WPLHType);
  EXPECT_EQ(m_settings.intValue(keys::WPLHType), 1);
}

struct MigrationCase {
  const char* name;
  QByteArray config;                            // lines of section "Setting"
  std::map<const char*, const char*> expected;  // stored values after start-up; nullptr = missing
};

class ValueMigrations : public SettingsFixture, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(ValueMigrations, RunOnceAtStartUp) {
  const MigrationCase& c = GetParam();
  givenConfig(QString::fromUtf8(c.config));
  m_settings.loadAtStartup();
  for (const auto& [key, value] : c.expected) {
    if (value) {
      EXPECT_EQ(stored(key), QString::fromUtf8(value)) << key;
    } else {
      EXPECT_FALSE(stored(key).has_value()) << key;
    }
  }
}

// MDOK=True without isMD7 turns on isMarkDate and isWM and records isMD7; if isMD7 is already
// there, MDOK is ignored. An ImgMB equal to either old template is replaced unless ImgMBNew is 1.
// SaveType 3 without SaveTypeNew becomes 4. SnapMonitor above 99 is reset to 0, while 99 itself is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueMigrations,
    ::testing::Values(
        MigrationCase{"OldDateStampSwitchTurnsTheWatermarkOn",
                      "MDOK=True\r\n",
                      {{keys::isMD7, "True"}, {keys::isMarkDate, "True"}, {keys::isWM, "True"}}},
        MigrationCase{"DateStampAlreadyMigrated",
                      "isMD7=True\r\nMDOK=True\r\n",
                      {{keys::isMarkDate, "False"}, {keys::isWM, "False"}}},
        MigrationCase{
            "DateStampWithoutOldSwitch", "MDOK=False\r\n", {{keys::isMD7, "True"}, {keys::isMarkDate, "False"}}},
        MigrationCase{"OldEnglishTemplateReplaced",
                      "ImgMB=Image#####\r\nImgMBNew=0\r\n",
                      {{keys::ImgMB, "截图##"}, {keys::ImgMBNew, "1"}}},
        MigrationCase{"OldChineseTemplateReplacedWhenMarkerMissing",
                      "ImgMB=截屏###\r\n",
                      {{keys::ImgMB, "截图##"}, {keys::ImgMBNew, "1"}}},
        MigrationCase{"TemplateKeptAfterMigration",
                      "ImgMB=Image#####\r\nImgMBNew=1\r\n",
                      {{keys::ImgMB, "Image#####"}, {keys::ImgMBNew, "1"}}},
        MigrationCase{"OwnTemplateKept", "ImgMB=shot###\r\n", {{keys::ImgMB, "shot###"}, {keys::ImgMBNew, "1"}}},
        MigrationCase{
            "EarlierInstallationSwitchedToPng", "SaveType=3\r\n", {{keys::SaveType, "4"}, {keys::SaveTypeNew, "2"}}},
        MigrationCase{"LaterChoiceOfJpgStays",
                      "SaveType=3\r\nSaveTypeNew=2\r\n",
                      {{keys::SaveType, "3"}, {keys::SaveTypeNew, "2"}}},
        MigrationCase{"MonitorAbove99Reset", "SnapMonitor=150\r\n", {{keys::SnapMonitor, "0"}}},
        MigrationCase{"AllMonitorsKept", "SnapMonitor=99\r\n", {{keys::SnapMonitor, "99"}}},
        MigrationCase{"ExistingFoldersKept",
                      "SaveDir=/tmp/\r\nExtImgEditDir=/tmp/\r\n",
                      {{keys::SaveDir, "/tmp/"}, {keys::ExtImgEditDir, "/tmp/"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that does not exist, or the text "#", is replaced in the file by the matching default
// folder.
TEST_F(SettingsFixture, MissingOrUnsetFoldersAreReplacedByTheDefaultFolders) {
  givenConfig("SaveDir=/no/such/folder/\r\nExtImgEditDir=#\r\n");
  m_settings.loadAtStartup();
  EXPECT_EQ(stored(keys::SaveDir), context().screenshotDir);
  EXPECT_EQ(stored(keys::ExtImgEditDir), context().extEditShotDir);
}

// Setters update memory and store the text at once. A key built from a name that has another type,
// or a name missing from the catalogue, is refused with false and the file is left unchanged.
TEST_F(SettingsFixture, SettersUpdateMemoryAndWriteAtOnce) {
  EXPECT_TRUE(m_settings.setInt(keys::cpq, 55));
  EXPECT_TRUE(m_settings.setReal(keys::MarkTextFontSize, 12.5));
  EXPECT_TRUE(m_settings.setText(keys::ImgMB, QStringLiteral("图##")));
  EXPECT_TRUE(m_settings.setBool(keys::PlayOK, true));
  EXPECT_EQ(stored(keys::cpq), "55");
  EXPECT_EQ(stored(keys::MarkTextFontSize), "12.5");
  EXPECT_EQ(stored(keys::ImgMB), QStringLiteral("图##"));
  EXPECT_EQ(stored(keys::PlayOK), "True");
  EXPECT_EQ(m_settings.intValue(keys::cpq), 55);

  EXPECT_FALSE(m_settings.setBool(BoolKey{keys::cpq.name}, true)) << "wrong type";
  EXPECT_FALSE(m_settings.setText(TextKey{"NoSuchKey"}, "x"));
  EXPECT_EQ(stored(keys::cpq), "55");
}

// setWithMouse(true) stores False and setWithPreview(false) stores True, and the getters invert
// the stored values back.
TEST_F(SettingsFixture, InvertedOptionsStoreTheComplement) {
  m_settings.setWithMouse(true);
  m_settings.setWithPreview(false);
  EXPECT_EQ(stored(keys::WithMouse), "False");
  EXPECT_EQ(stored(keys::WithPreview), "True");
  EXPECT_TRUE(m_settings.withMouse());
  EXPECT_FALSE(m_settings.withPreview());
}

// refresh with a second argument uses it as the default and writes it back for SaveDir1;
// SelTabIndex is refreshed without a default and is not stored.
TEST_F(SettingsFixture, OnDemandKeysTakeTheCallersDefault) {
  m_settings.refresh(keys::SaveDir1, "/home/u/pics/");
  EXPECT_EQ(m_settings.text(keys::SaveDir1), "/home/u/pics/");
  EXPECT_EQ(stored(keys::SaveDir1), "/home/u/pics/");
  m_settings.refresh(keys::SelTabIndex);
  EXPECT_FALSE(stored(keys::SelTabIndex).has_value());
}

}  // namespace

namespace {

// Texts whose bytes GB18030 cannot decode are used as their defaults and named once; the file keeps them.
TEST_F(SettingsFixture, UndecodableTextsFallBackToTheirDefaults) {
  // ImgMB and the SaveDir path hold bytes that fail to decode, while MarkTextText decodes and is
  // taken as written.
  ASSERT_TRUE(test::spill(m_appDir + "config.ini", QByteArray("[Setting]\r\nImgMB=\xff\x80#\r\nMarkTextText=ok\r\n"
                                                              "SaveDir=/tmp/\x80/\r\n")));
  m_settings.loadAtStartup();
  EXPECT_EQ(m_settings.text(keys::ImgMB), QStringLiteral("截图##"));
  EXPECT_EQ(m_settings.text(keys::SaveDir), m_appDir + QStringLiteral("屏幕截图/"));
  EXPECT_EQ(m_settings.text(keys::MarkTextText), QStringLiteral("ok"));
  // Sorted first, because the order in which keys are named is not part of the check.
  QStringList named = m_settings.undecodableKeys();
  named.sort();
  EXPECT_EQ(named, (QStringList{"ImgMB", "SaveDir"}));
  // The undecodable bytes of ImgMB stay in the file as they were.
  EXPECT_TRUE(test::slurp(m_appDir + "config.ini").contains("ImgMB=\xff\x80#\r\n"));
}

// A config.ini that cannot be written (a folder in its place, or made read-only) is reported once, at the
// first failed write; the run goes on with the values in memory.
TEST(ConfigStoreWrites, FirstFailureIsReportedOnce) {
  // Both ways of blocking writes run in one loop; SCOPED_TRACE labels each failure with the case
  // that caused it.
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "folder" : "read-only");
    QTemporaryDir dir;
    const QString ini = dir.filePath("config.ini");
    if (folder) {
      ASSERT_TRUE(QDir().mkdir(ini));
    } else {
      ASSERT_TRUE(test::spill(ini, "[Setting]\r\nSaveType=4\r\n"));
      ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0444), 0);
    }
    ConfigStore store(ini, dir.filePath("skins.sc"));
    int reports = 0;
    store.setWriteFailureHandler([&] { ++reports; });
    Settings settings(store, {dir.path() + "/", dir.path() + "/s/", dir.path() + "/e/"});
    settings.loadAtStartup();
    // The start-up write-backs fail, and the handler is called once for all of them.
    EXPECT_EQ(reports, 1);
    // setInt returns false, yet the value in memory still changes and no second report follows.
    EXPECT_FALSE(settings.setInt(keys::SaveType, 2));
    EXPECT_EQ(settings.intValue(keys::SaveType), 2);
    EXPECT_EQ(reports, 1);
    if (!folder) {
      EXPECT_EQ(test::slurp(ini), "[Setting]\r\nSaveType=4\r\n");
    }
  }
}

}  // namespace
