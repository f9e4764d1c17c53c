/*
 * Tests the helpers that tie a check box to one setting and the small conversions the pages use.
 * storeChecked writes a tick in one of three stored forms, chosen by the CheckStorage kind, and
 * isChecked reads that form back. Ticking the region double-click box also clears two tip flags.
 * withoutAccelerator strips mnemonic marks from captions. colourFromBgr and bgrFromColour convert
 * colours in both directions. Each test gets its own temporary folder, config store and settings
 * loaded as at start-up, so stored() shows what the file really holds.
 */
#include "pages/BgrColour.h"
#include "pages/CheckSetting.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

class CheckSettingTest : public ::testing::Test {
 protected:
  // Settings are loaded before each test body runs, as at program start.
  CheckSettingTest() { m_settings.loadAtStartup(); }

  // Reads the file without writing back. "<missing>" lets a test tell an unwritten key from an
  // empty value.
  QString stored(const char* key) const { return m_store.readText(key, "<missing>", WriteBack::No); }

  // Members initialise in declaration order, so the folder must come before the store and settings
  // that are built from its paths.
  QTemporaryDir m_dir;
  ConfigStore m_store{m_dir.filePath("config.ini"), m_dir.filePath("skins.sc")};
  Settings m_settings{m_store, {m_dir.path() + "/", m_dir.path() + "/s/", m_dir.path() + "/e/"}};
};

TEST_F(CheckSettingTest, EachStorageWritesItsOwnForm) {
  struct Case {
    CheckSetting check;
    QString whenOn;
    QString whenOff;
  };
  // Bool stores True/False and Check stores 1/0. Inverted stores the opposite of the tick: ticked
  // gives "False".
  const Case cases[] = {
      {{"Chk_HW", keys::HideWin, CheckStorage::Bool, ""}, "True", "False"},
      {{"Chk_FD", keys::DispFD, CheckStorage::Check, ""}, "1", "0"},
      {{"Chk_WPLHType", keys::WPLHType, CheckStorage::Check, ""}, "1", "0"},
      {{"Chk_WithMouse", keys::WithMouse, CheckStorage::Inverted, ""}, "False", "True"},
      {{"Chk_WithPreview", keys::WithPreview, CheckStorage::Inverted, ""}, "False", "True"},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the key, so a failing row can be told apart.
    SCOPED_TRACE(c.check.key);
    // Each case is ticked and then unticked, checking both the stored form and that isChecked
    // reads it back the same way.
    storeChecked(m_settings, c.check, true);
    EXPECT_EQ(stored(c.check.key), c.whenOn);
    EXPECT_TRUE(isChecked(m_settings, c.check));
    storeChecked(m_settings, c.check, false);
    EXPECT_EQ(stored(c.check.key), c.whenOff);
    EXPECT_FALSE(isChecked(m_settings, c.check));
  }
}

// Ticking stores "False" (see the table above), yet withMouse() reports true. The getter and the
// box read the inverted form alike.
TEST_F(CheckSettingTest, InvertedBoxesAgreeWithTheOptionsTheyShow) {
  const CheckSetting cursor{"Chk_WithMouse", keys::WithMouse, CheckStorage::Inverted, ""};
  storeChecked(m_settings, cursor, true);
  EXPECT_TRUE(m_settings.withMouse());
  m_settings.setWithMouse(false);
  EXPECT_FALSE(isChecked(m_settings, cursor));
}

TEST_F(CheckSettingTest, OnlyTurningRegionDoubleClickOnResetsTheTips) {
  const CheckSetting region{"Chk_DblClickRegion", keys::DblClickRegion, CheckStorage::Bool, ""};
  // Sets both tip flags to True, so a later store can be seen clearing them.
  const auto tipsShown = [this] {
    m_settings.setBool(keys::Fm1_2, true);
    m_settings.setBool(keys::Fm1_3, true);
  };
  tipsShown();
  // Turning the region box off leaves the tips alone.
  storeChecked(m_settings, region, false);
  EXPECT_EQ(stored(keys::Fm1_2), "True");
  // Only the transition to ticked clears both flags.
  storeChecked(m_settings, region, true);
  EXPECT_EQ(stored(keys::Fm1_2), "False");
  EXPECT_EQ(stored(keys::Fm1_3), "False");

  tipsShown();
  // Another Bool box ticked leaves the tips as they were.
  storeChecked(m_settings, {"Chk_HW", keys::HideWin, CheckStorage::Bool, ""}, true);
  EXPECT_EQ(stored(keys::Fm1_3), "True");
}

// Trailing "(&X)" groups and single "&" marks go, "&&" becomes "&", and a lone trailing "&" stays.
TEST(WithoutAccelerator, DropsTheMarksTheStatusLineShouldNotShow) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("纵向(&O)"), QStringLiteral("纵向")},
      {"&File", "File"},
      {"Save && close", "Save & close"},
      {"plain", "plain"},
      {"trailing &", "trailing &"},
      {QStringLiteral("捕捉图像(&C)..."), QStringLiteral("捕捉图像...")},
  };
  for (const auto& [caption, shown] : cases) EXPECT_EQ(withoutAccelerator(caption), shown) << caption.toStdString();
}

// Each pair is checked both ways. For 0x00336699 the low byte 0x99 is red, 0x66 is green and 0x33
// is blue.
TEST(BgrColour, RedLivesInTheLowByte) {
  const std::pair<qint32, QColor> cases[] = {
      {255, QColor(255, 0, 0)},
      {65280, QColor(0, 255, 0)},
      {16711680, QColor(0, 0, 255)},
      {16777215, QColor(255, 255, 255)},
      {0x00336699, QColor(0x99, 0x66, 0x33)},
  };
  for (const auto& [bgr, colour] : cases) {
    EXPECT_EQ(colourFromBgr(bgr), colour) << bgr;
    EXPECT_EQ(bgrFromColour(colour), bgr) << bgr;
  }
}

}  // namespace
