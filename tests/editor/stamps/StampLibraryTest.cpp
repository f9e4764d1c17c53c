/*
 * Exercises StampLibrary against a real temporary program folder built by StampWorld, with
 * category folders under Stamps/, a custom stamp folder held in the settings, and picture files
 * written as each test needs them. Every test creates its folders and files first and then calls
 * loadCategories before choosing categories or stamps, because the library reads the disk when it
 * loads or switches. The checks cover category order, which files count as stamps, recovery when
 * folders or files vanish between calls, the listFocusWanted signal and the callback given to
 * setBeforeStampChange.
 */
#include "editor/stamps/StampWorld.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSignalSpy>

using namespace pictoly;
using pictoly::test::StampWorld;

namespace {

// Reduces full paths to bare file names so the expectations don't depend on where the temporary
// folder was created.
QStringList fileNames(const QStringList& paths) {
  QStringList names;
  for (const QString& path : paths) names.append(QFileInfo(path).fileName());
  return names;
}

// One folder layout, the category list that loadCategories must produce for it, and the name then
// shown; name becomes the test's suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct CategoryCase {
  const char* name;
  QStringList folders;  // created in this order under Stamps/
  // The full list, always ending with the custom category's entry.
  QStringList expected;
  QString shownName;  // myStampSortName after loading
};

class StampCategoriesTest : public testing::TestWithParam<CategoryCase> {};

// Index 0 is expected in every case; with no folders the only entry is the custom one, whose shown
// name is empty.
TEST_P(StampCategoriesTest, LoadedOnTopInReverseWithTheCustomOneLast) {
  const CategoryCase& c = GetParam();
  StampWorld world;
  for (const QString& folder : c.folders) world.makeCategory(folder);
  world.library().loadCategories();
  EXPECT_EQ(world.library().categories(), c.expected);
  EXPECT_EQ(world.library().categoryIndex(), 0);
  EXPECT_EQ(world.library().categoryName(), c.shownName);
}

// Folders made as "b", "c", "a" come back "c", "b", "a", so the order follows the names,
// descending, and not the creation order; the Chinese case matches descending code points (箭
// U+7BAD, 序 U+5E8F, 印 U+5370).
INSTANTIATE_TEST_SUITE_P(
    Folders, StampCategoriesTest,
    testing::Values(
        CategoryCase{"NoneGivesTheCustomOneAlone", {}, {QStringLiteral("自定义")}, QString()},
        CategoryCase{
            "ReverseNameOrder", {"b", "c", "a"}, {"c", "b", "a", QStringLiteral("自定义")}, QStringLiteral("c")},
        CategoryCase{"ChineseNames",
                     {QStringLiteral("印章"), QStringLiteral("箭头"), QStringLiteral("序号")},
                     {QStringLiteral("箭头"), QStringLiteral("序号"), QStringLiteral("印章"), QStringLiteral("自定义")},
                     QStringLiteral("箭头")}),
    [](const testing::TestParamInfo<CategoryCase>& info) { return info.param.name; });

// Only png, bmp and jpg files count, with the extension's case ignored, and only if they decode.
// "C.PNG" comes before "a.bmp" because the order is case-sensitive ('C' is 0x43, 'a' is 0x61), and
// the first listed file becomes the chosen stamp.
TEST(StampLibrary, ListsReadablePicturesInNameOrderAndChoosesTheFirst) {
  StampWorld world;
  const QString folder = world.category(QStringLiteral("marks"));
  StampWorld::writePicture(folder + QStringLiteral("b.png"));
  StampWorld::writePicture(folder + QStringLiteral("a.bmp"));
  StampWorld::writePicture(folder + QStringLiteral("C.PNG"));
  StampWorld::writePicture(folder + QStringLiteral("d.jpg"));
  StampWorld::writePicture(folder + QStringLiteral("e.webp"));                    // not a stamp extension
  StampWorld::writeText(folder + QStringLiteral("broken.png"), "not a picture");  // unreadable: skipped
  StampWorld::writeText(folder + QStringLiteral("readme.txt"), "text");
  QDir().mkpath(folder + QStringLiteral("inner.png"));  // a folder is no stamp
  world.library().loadCategories();
  EXPECT_EQ(fileNames(world.library().stamps()), (QStringList{"C.PNG", "a.bmp", "b.png", "d.jpg"}));
  EXPECT_EQ(world.library().chosenStamp(), folder + QStringLiteral("C.PNG"));
  EXPECT_FALSE(world.library().listEmpty());
}

// A custom folder that doesn't exist is rewritten to the program folder, both in Settings and in
// the store underneath it. With no category folders the custom category is shown at once, so
// own.png is listed straight after loading.
TEST(StampLibrary, AMissingCustomFolderIsResetToTheProgramFolder) {
  StampWorld world;
  StampWorld::writePicture(world.appDir() + QStringLiteral("own.png"));
  world.settings.setText(keys::CustomStampDir, world.appDir() + QStringLiteral("gone/"));
  world.library().loadCategories();  // no category: the custom folder is shown at once
  EXPECT_EQ(world.settings.text(keys::CustomStampDir), world.appDir());
  EXPECT_EQ(world.store.readText(QStringLiteral("CustomStampDir"), {}, WriteBack::No), world.appDir());
  EXPECT_EQ(fileNames(world.library().stamps()), QStringList{"own.png"});
  EXPECT_EQ(world.library().categoryName(), QString());
}

// Category "b" is deleted after loading, so choosing index 1 (still "b") must reload: one
// categoriesChanged, "b" gone, index back to 0 and the first stamp of "c" chosen.
TEST(StampLibrary, AMissingCategoryReloadsTheCategories) {
  StampWorld world;
  for (const char* name : {"a", "b", "c"}) StampWorld::writePicture(world.category(name) + QStringLiteral("s.png"));
  world.library().loadCategories();
  ASSERT_EQ(world.library().categories(), (QStringList{"c", "b", "a", QStringLiteral("自定义")}));
  QDir(world.category(QStringLiteral("b"))).removeRecursively();
  // The spy is attached after the first load so it counts only the reload that chooseCategory
  // triggers.
  QSignalSpy reloaded(&world.library(), &StampLibrary::categoriesChanged);
  world.library().chooseCategory(1);
  EXPECT_EQ(reloaded.count(), 1);
  EXPECT_EQ(world.library().categories(), (QStringList{"c", "a", QStringLiteral("自定义")}));
  EXPECT_EQ(world.library().categoryIndex(), 0);
  EXPECT_EQ(world.library().chosenStamp(), world.category(QStringLiteral("c")) + QStringLiteral("s.png"));
}

// setCustomFolder adds the missing trailing slash before storing the folder. It leaves the list
// alone while a built-in category is shown. Once the custom category is shown (index 1, after
// "x"), the list follows every later setCustomFolder call.
TEST(StampLibrary, TheCustomFolderGetsItsSlashAndIsShownWhenItsCategoryIs) {
  StampWorld world;
  StampWorld::writePicture(world.category(QStringLiteral("x")) + QStringLiteral("builtin.png"));
  const QString own = world.appDir() + QStringLiteral("own");
  StampWorld::writePicture(own + QStringLiteral("/mine.png"));
  world.library().loadCategories();
  // A built-in category is shown: the list stays.
  world.library().setCustomFolder(own);
  EXPECT_EQ(world.settings.text(keys::CustomStampDir), own + u'/');
  EXPECT_EQ(fileNames(world.library().stamps()), QStringList{"builtin.png"});
  world.library().chooseCategory(1);
  EXPECT_EQ(fileNames(world.library().stamps()), QStringList{"mine.png"});
  EXPECT_EQ(world.library().categoryName(), QString());
  // The custom category is shown: the list follows the new folder.
  const QString other = world.appDir() + QStringLiteral("other/");
  StampWorld::writePicture(other + QStringLiteral("theirs.png"));
  world.library().setCustomFolder(other);
  EXPECT_EQ(fileNames(world.library().stamps()), QStringList{"theirs.png"});
}

// One press case for stampToPlace in a single category "k".
struct PlaceCase {
  const char* name;
  QStringList files;    // in the one category
  QString chosen;       // chosen before the press; "-" for none
  QStringList removed;  // deleted before the press
  QString placed;       // file name placed; empty for nothing
  bool focusWanted;
};

class StampToPlaceTest : public testing::TestWithParam<PlaceCase> {};

// stampToPlace returns the chosen stamp while its file exists. If the file is gone it falls back
// to the first listed file that still exists and emits listFocusWanted, even when nothing is left
// to place. In every case the result becomes the chosen stamp.
TEST_P(StampToPlaceTest, TheChosenOneOrTheFirstOfTheList) {
  const PlaceCase& c = GetParam();
  StampWorld world;
  const QString folder = world.category(QStringLiteral("k"));
  QDir().mkpath(folder);
  for (const QString& file : c.files) StampWorld::writePicture(folder + file);
  StampLibrary& library = world.library();
  library.loadCategories();
  if (c.chosen == u"-") {
    // An empty folder chosen and filled later leaves nothing chosen.
    library.chooseCategory(1);
    library.chooseCategory(0);
  } else {
    // stamps() holds full paths, so the chosen file is looked up by its folder-prefixed path.
    library.chooseStamp(int(library.stamps().indexOf(folder + c.chosen)));
  }
  // The files are removed after choosing, so the library's list still names them and the loss must
  // be found at press time.
  for (const QString& file : c.removed) QFile::remove(folder + file);
  // Created just before the press so only signals from stampToPlace are counted.
  QSignalSpy focus(&library, &StampLibrary::listFocusWanted);
  const QString placed = library.stampToPlace();
  EXPECT_EQ(placed.isEmpty() ? QString() : QFileInfo(placed).fileName(), c.placed);
  EXPECT_EQ(focus.count() > 0, c.focusWanted);
  EXPECT_EQ(library.chosenStamp(), placed);
}

// Focus is wanted only when the chosen file had vanished, whether a fallback was found or not; an
// empty list with nothing chosen asks for nothing.
INSTANTIATE_TEST_SUITE_P(
    Presses, StampToPlaceTest,
    testing::Values(
        PlaceCase{"TheChosenOne", {"a.png", "b.png"}, "b.png", {}, "b.png", false},
        PlaceCase{
            "AGoneFileTakesTheFirstOfTheListedAgain", {"a.png", "b.png", "c.png"}, "b.png", {"b.png"}, "a.png", true},
        PlaceCase{"TheFirstGoneToo", {"a.png", "b.png"}, "b.png", {"a.png", "b.png"}, "", true},
        PlaceCase{"AnEmptyListPlacesNothing", {}, "-", {}, "", false}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// The callback runs only when the choice moves to a different stamp. Choosing index 0, already
// chosen by the load, doesn't run it, while choosing 1 does. Switching to an empty custom folder
// clears the choice and runs it once more.
TEST(StampLibrary, TheFloatingStampIsMergedOnlyWhenAnotherStampIsChosen) {
  StampWorld world;
  const QString folder = world.category(QStringLiteral("k"));
  for (const char* file : {"a.png", "b.png"}) StampWorld::writePicture(folder + file);
  world.library().loadCategories();
  int merges = 0;
  world.library().setBeforeStampChange([&merges] { ++merges; });
  world.library().chooseStamp(0);
  EXPECT_EQ(merges, 0);
  world.library().chooseStamp(1);
  EXPECT_EQ(merges, 1);
  // An empty list clears the choice: one more merge.
  world.settings.setText(keys::CustomStampDir, world.appDir() + QStringLiteral("empty/"));
  // The folder is made before chooseCategory reads it, so the existing folder is kept and not
  // reset to the program folder, as happens for a missing one.
  QDir().mkpath(world.appDir() + QStringLiteral("empty"));
  world.library().chooseCategory(1);
  EXPECT_EQ(merges, 2);
  EXPECT_TRUE(world.library().listEmpty());
  EXPECT_EQ(world.library().chosenStamp(), QString());
}

}  // namespace
