/*
 * Tests the update program's skin. skinColour parses the colour values of the catalogue, and
 * loadUpdateSkin combines config.ini, the skins folder and its skins.sc catalogue into a style
 * sheet plus window, text and bar-face colours. The fixture writes those files into a temporary
 * folder for each case.
 */
#include "updater/UpdateSkin.h"

#include "settings/IniFile.h"
#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace pictoly;
using pictoly::test::spill;

namespace {

TEST(UpdateSkin, ColourValuesOfTheCatalogue) {
  struct Case {
    const char* text;
    QColor colour;
  };
  const Case cases[] = {
      {"&HF0D1B6", QColor(0xB6, 0xD1, 0xF0)},  // blue in the high byte
      {"&hff", QColor(255, 0, 0)},
      {"255", QColor(255, 0, 0)},
      {" 65280 ", QColor(0, 255, 0)},
      {"&H8000000F", QColor()},  // the system's button face: the palette keeps its own
      {"blue", QColor(Qt::black)},
      {"", QColor(Qt::black)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skinColour(QString::fromLatin1(c.text)), c.colour) << c.text;
  }
}

class UpdateSkinFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("skins")));
  }
  // Each call rewrites config.ini with the given lines under a [Setting] header.
  void config(const QByteArray& settings) { spill(m_dir.filePath("config.ini"), "[Setting]\r\n" + settings); }
  void skinFile(const QString& name) { spill(m_dir.filePath("skins/" + name), "QWidget { color: #123456; }"); }
  UpdateSkin load() const {
    return loadUpdateSkin(IniFile(m_dir.filePath("config.ini")), IniFile(m_dir.filePath("skins/skins.sc")),
                          m_dir.filePath("skins") + u'/');
  }
  QTemporaryDir m_dir;
};

TEST_F(UpdateSkinFiles, ColoursFollowTheAttachedSkinOrThePictolyRow) {
  struct Case {
    const char* what;
    QByteArray settings;
    const char* installed;  // skin file present in skins/, or null
    bool attached;
    bool glass;
    QColor window, text, face;
  };
  // These colours come from the pictoly row of the built-in table, used when no skin is attached
  // or the attached name is not in the table.
  const QColor pictolyWindow(0xDD, 0xE9, 0xF0), pictolyText(0x00, 0x53, 0x91), pictolyFace(0xB6, 0xD1, 0xF0);
  // Without SkinFile the name adamant.rs is used, and a skin is attached only when its file
  // exists; Aero=True turns glass on only for an attached skin; "../config.ini" is cut to
  // config.ini, which is not in skins/.
  const Case cases[] = {
      {"default name, no file", "", nullptr, false, false, pictolyWindow, pictolyText, pictolyFace},
      {"Aero without a skin stays off", "Aero=True\r\n", nullptr, false, false, pictolyWindow, pictolyText,
       pictolyFace},
      {"default adamant.rs attached", "", "adamant.rs", true, false, QColor(0xF0, 0xF0, 0xF0), QColor(0x32, 0x32, 0x59),
       QColor(0x57, 0x88, 0xA4)},
      {"name read in lower case, Aero on", "SkinFile=AERO.RS\r\nAero=True\r\n", "aero.rs", true, true,
       QColor(0xF0, 0xF0, 0xF0), QColor(0, 0, 0), QColor(0xA8, 0xD8, 0xEB)},
      {"a table row without its own bar face", "SkinFile=vista.rs\r\n", "vista.rs", true, false,
       QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0), QColor(0, 0, 0)},
      {"a name not in the table", "SkinFile=mine.rs\r\n", "mine.rs", true, false, pictolyWindow, pictolyText,
       pictolyFace},
      {"a path is cut to its file name", "SkinFile=../config.ini\r\n", nullptr, false, false, pictolyWindow,
       pictolyText, pictolyFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    config(c.settings);
    // The skins folder is emptied on each pass so only this case's file is present; skins.sc is
    // never written here, so only the built-in table applies.
    for (const QString& name : QDir(m_dir.filePath("skins")).entryList(QDir::Files))
      QFile::remove(m_dir.filePath("skins/" + name));
    if (c.installed) skinFile(QString::fromLatin1(c.installed));
    const UpdateSkin skin = load();
    EXPECT_EQ(skin.attached, c.attached);
    EXPECT_EQ(skin.glass, c.glass);
    // A style sheet is loaded exactly when a skin file is attached.
    EXPECT_EQ(skin.styleSheet.isEmpty(), !c.attached);
    EXPECT_EQ(skin.window, c.window);
    EXPECT_EQ(skin.windowText, c.text);
    EXPECT_EQ(skin.barFace, c.face);
  }
}

TEST_F(UpdateSkinFiles, CatalogueOverridesTheTableInTheSkinsSection) {
  config("SkinFile=adamant.rs\r\n");
  skinFile(QStringLiteral("adamant.rs"));
  // The catalogue section named after the attached skin replaces single colours of its table row,
  // and keys it leaves out keep the table's value.
  spill(
      m_dir.filePath("skins/skins.sc"),
      "[pictoly.rs]\r\nWindowTextColor=&HFF\r\n[adamant.rs]\r\nPBarFaceColor=&HFF00\r\nWindowBackGroundColor=oops\r\n");
  const UpdateSkin skin = load();
  EXPECT_EQ(skin.barFace, QColor(0, 255, 0));
  EXPECT_EQ(skin.window, QColor(Qt::black));             // not a number
  EXPECT_EQ(skin.windowText, QColor(0x32, 0x32, 0x59));  // the other section does not count
}

}  // namespace
