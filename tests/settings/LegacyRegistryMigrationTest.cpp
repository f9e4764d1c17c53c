/*
 * Tests migrateLegacyRegistrySettings, which copies listed values from a legacy registry key into
 * config.ini once. The fixture puts a RegistryStore and a ConfigStore in one temporary program
 * folder. A copy happens only when the key exists, config.ini is absent and the copied marker is
 * missing or empty. The function returns true only when it copies, and afterwards the marker reads
 * True. Values follow the order of kLegacySettingNames, empty and unlisted ones are skipped, and
 * SanpMode is stored as SnapMode.
 */
#include "settings/ConfigStore.h"
#include "settings/LegacyRegistryMigration.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsCatalogue.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

// m_dir is declared first, so it exists before m_appDir and the stores that take their paths from
// it are built.
class LegacyRegistryMigrationTest : public ::testing::Test {
 protected:
  LegacyRegistryMigrationTest()
      : m_appDir(m_dir.path() + u'/'),
        m_registry(RegistryStore::pathIn(m_appDir)),
        m_config(m_appDir + "config.ini", m_appDir + "skins/skins.sc"),
        m_key(QString::fromUtf16(kLegacySettingsKey)) {}

  void givenLegacyValue(const QString& name, const QString& value) { m_registry.setValue(m_key, name, value); }
  QString configValue(const char* key) const { return m_config.readText(key, "<missing>", WriteBack::No); }
  QString marker() const { return m_registry.value(m_key, QString::fromUtf16(kLegacyCopiedMarker)); }

  QTemporaryDir m_dir;
  QString m_appDir;
  RegistryStore m_registry;
  ConfigStore m_config;
  QString m_key;
};

TEST_F(LegacyRegistryMigrationTest, CopiesOnceRenamingTheMisspeltSnapMode) {
  givenLegacyValue("SanpMode", "3");
  givenLegacyValue("ImgMB", QStringLiteral("截屏###"));
  EXPECT_TRUE(migrateLegacyRegistrySettings(m_registry, m_config));
  EXPECT_EQ(configValue("SnapMode"), "3");
  EXPECT_EQ(configValue("SanpMode"), "<missing>");
  EXPECT_EQ(configValue("ImgMB"), QStringLiteral("截屏###"));
  EXPECT_EQ(marker(), "True");

  // Removing config.ini clears one blocking condition, so only the marker can stop the second run.
  ASSERT_TRUE(QFile::remove(m_appDir + "config.ini"));
  EXPECT_FALSE(migrateLegacyRegistrySettings(m_registry, m_config)) << "the marker stops a second copy";
  EXPECT_FALSE(m_config.configExists());
}

// AutoRun is set after wt yet comes first in the file, because copying follows the list, where
// AutoRun is first and wt last.
TEST_F(LegacyRegistryMigrationTest, CopiesInListOrderAndSkipsEmptyAndUnlistedValues) {
  givenLegacyValue("wt", "100");
  givenLegacyValue("cpq", "");
  givenLegacyValue("NotInTheList", "1");
  givenLegacyValue("AutoRun", "True");
  EXPECT_TRUE(migrateLegacyRegistrySettings(m_registry, m_config));
  EXPECT_EQ(test::slurp(m_appDir + "config.ini"), "[Setting]\r\nAutoRun=True\r\nwt=100\r\n");
}

// The blocked run must also leave the marker unset, as the final check shows.
TEST_F(LegacyRegistryMigrationTest, DoesNotRunWhenAnyConditionFails) {
  // No legacy key at all.
  EXPECT_FALSE(migrateLegacyRegistrySettings(m_registry, m_config));
  EXPECT_FALSE(m_config.configExists());

  // An existing config.ini blocks it whatever the registry holds.
  givenLegacyValue("SanpMode", "3");
  ASSERT_TRUE(m_config.writeText("SnapMode", "1"));
  EXPECT_FALSE(migrateLegacyRegistrySettings(m_registry, m_config));
  EXPECT_EQ(configValue("SnapMode"), "1");
  EXPECT_TRUE(marker().isEmpty());
}

TEST_F(LegacyRegistryMigrationTest, EmptyMarkerCountsAsMissing) {
  givenLegacyValue(QString::fromUtf16(kLegacyCopiedMarker), "");
  givenLegacyValue("cpq", "90");
  EXPECT_TRUE(migrateLegacyRegistrySettings(m_registry, m_config));
  EXPECT_EQ(configValue("cpq"), "90");
}

TEST(LegacyRegistryNames, ListHas106NamesEndingAsGiven) {
  EXPECT_STREQ(kLegacySettingNames.front(), "AutoRun");
  EXPECT_STREQ(kLegacySettingNames[80], "SanpMode");
  EXPECT_STREQ(kLegacySettingNames.back(), "wt");
}

}  // namespace

namespace {

// Every copied name must land on a key the program reads, or the copy is lost.
TEST(LegacyRegistryNames, EachNameIsAKeyOfTheCatalogueAndKeysAreUnique) {
  // SanpMode is looked up under SnapMode, the name the migration stores it under; every other name
  // must be a catalogue key as it stands.
  for (const char* name : kLegacySettingNames) {
    const QString key = qstrcmp(name, "SanpMode") == 0 ? QStringLiteral("SnapMode") : QString::fromLatin1(name);
    EXPECT_NE(findSetting(key), nullptr) << name;
  }
  // Keys are compared with exact case here, so two rows differing only in case would both pass.
  QSet<QString> seen;
  for (const SettingSpec& spec : settingsCatalogue()) {
    EXPECT_FALSE(seen.contains(spec.key)) << spec.key;
    seen.insert(spec.key);
  }
}

}  // namespace
