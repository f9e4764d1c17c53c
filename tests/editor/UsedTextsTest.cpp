/*
 * Tests UsedTexts, the list of used texts kept in a GB18030 file, and usedTextItems, which turns
 * the list into drop-down labels. parse and serialise are checked on their own for line endings,
 * the line-break mark and damaged bytes. A fixture on a temporary directory checks add, delete,
 * clear, a missing file and recovery from a leftover .bak companion. A directory in the file's
 * place checks that the list still changes when every write fails.
 */
#include "common/Gb18030.h"
#include "editor/UsedTexts.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

// Expected bytes are built in GB18030 so that tests compare the file format, not UTF-8.
QByteArray gb(const char* utf8) {
  return gb18030::encode(QString::fromUtf8(utf8));
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty bytes, so a missing file compares equal to an
  // empty QByteArray.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

struct UsedTextsFile : testing::Test {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("UsedText.dat"));
  // Members start in declaration order, so texts is built after dir and path have their values.
  UsedTexts texts{path};
};

TEST(UsedTextsFormat, ReadsLinesBreakMarksAndSkipsEmptyLines) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList entries;
  } const cases[] = {
      {"crlf lines, oldest first", gb("测试\r\nText\r\n"), {QStringLiteral("测试"), QStringLiteral("Text")}},
      {"line break mark", gb("第一行<!-rtn->第二行\r\n"), {QStringLiteral("第一行\r\n第二行")}},
      {"empty lines skipped", gb("\r\n\r\na\r\n\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
      {"bare line feeds", gb("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
      {"only an empty line (a cleared list)", "\r\n", {}},
      // A lead byte cut before CR LF spoils only its own line.
      {"damaged bytes", gb("前") + "\x81\r\n" + gb("后\r\n"), {QStringLiteral("前\uFFFD"), QStringLiteral("后")}},
      {"damaged last line", gb("a\r\n") + "\xFE", {QStringLiteral("a"), QStringLiteral("\uFFFD")}},
  };
  // Entries come back oldest first, in file order. The mark becomes CR LF, empty lines are
  // dropped, and bytes that cannot be decoded turn into U+FFFD within their own line only.
  for (const Case& c : cases) EXPECT_EQ(UsedTexts::parse(c.bytes), c.entries) << c.name;
}

TEST(UsedTextsFormat, WritesCrLfLinesWithMarksAndNoEmptyEntries) {
  const QStringList entries{QStringLiteral("测试 Text"), QString(), QStringLiteral("一\r\n二"), QStringLiteral("x\ny"),
                            QStringLiteral("€𠀀")};
  const QByteArray bytes = UsedTexts::serialise(entries);
  // The empty entry is left out, and both CR LF and a bare LF inside an entry become the mark.
  // Characters outside the basic plane survive the encoding.
  EXPECT_EQ(bytes, gb("测试 Text\r\n一<!-rtn->二\r\nx<!-rtn->y\r\n€𠀀\r\n"));
  // Back again, the breaks as CR LF.
  EXPECT_EQ(UsedTexts::parse(bytes), (QStringList{QStringLiteral("测试 Text"), QStringLiteral("一\r\n二"),
                                                  QStringLiteral("x\r\ny"), QStringLiteral("€𠀀")}));
}

TEST_F(UsedTextsFile, AddMovesAnEqualEntryToTheEndAndDeleteRemovesIt) {
  writeAll(path, gb("甲\r\n乙\r\n甲\r\n"));
  texts.load();
  // Adding a text equal to an entry removes the first equal one, appends the text at the end and
  // writes the file at once.
  texts.add(QStringLiteral("甲"));
  // Only the first equal entry goes.
  EXPECT_EQ(texts.entries(), (QStringList{QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("甲")}));
  EXPECT_EQ(readAll(path), gb("乙\r\n甲\r\n甲\r\n"));

  // With true the text is deleted instead of added; a text not in the list changes nothing.
  texts.add(QStringLiteral("乙"), true);
  texts.add(QStringLiteral("不在"), true);
  EXPECT_EQ(texts.entries(), (QStringList{QStringLiteral("甲"), QStringLiteral("甲")}));
  EXPECT_EQ(readAll(path), gb("甲\r\n甲\r\n"));

  // Comparison is exact.
  texts.add(QStringLiteral("甲 "));
  EXPECT_EQ(texts.entries().size(), 3);
  // A successful write leaves no .bak companion behind.
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
}

TEST_F(UsedTextsFile, ClearLeavesOneEmptyLineAndAnEmptyList) {
  texts.add(QStringLiteral("a"));
  texts.clear();
  EXPECT_TRUE(texts.entries().isEmpty());
  // Clearing writes a single CR LF rather than an empty file, and loading that back gives an empty
  // list.
  EXPECT_EQ(readAll(path), QByteArray("\r\n"));
  texts.load();
  EXPECT_TRUE(texts.entries().isEmpty());
}

TEST_F(UsedTextsFile, MissingFileIsAnEmptyListAndAnInterruptedWriteIsRecovered) {
  texts.load();
  EXPECT_TRUE(texts.entries().isEmpty());
  // A crash between writing the companion and the rename.
  writeAll(path + QStringLiteral(".bak"), gb("留下\r\n"));
  texts.load();
  EXPECT_EQ(texts.entries(), QStringList{QStringLiteral("留下")});
}

TEST(UsedTextsWriteFailure, ListChangesWhenTheFileCannotBeWritten) {
  QTemporaryDir dir;
  // A folder in the file's place cannot be replaced.
  const QString path = dir.filePath(QStringLiteral("UsedText.dat"));
  // A directory at the path makes every write fail. The list in memory is still updated, and the
  // directory is left in place.
  ASSERT_TRUE(QDir().mkpath(path));
  UsedTexts texts(path);
  texts.add(QStringLiteral("a"));
  texts.add(QStringLiteral("b"));
  texts.add(QStringLiteral("a"), true);
  EXPECT_EQ(texts.entries(), QStringList{QStringLiteral("b")});
  texts.clear();
  EXPECT_TRUE(texts.entries().isEmpty());
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(UsedTextItems, NewestFirstOnOneLineCutToTheWidth) {
  // Ten pixels a character.
  const TextAdvance advance = [](const QString& text) { return int(text.size()) * 10; };
  const QStringList entries{QStringLiteral("旧"), QStringLiteral("一\r\n二"), QStringLiteral("0123456789ABCDEF")};
  // Item 0 is always empty, and the entries follow newest first, with a line break shown as a
  // full-width space. At 100 pixels the 16-character text keeps 7 characters plus "...": 70 + 30 =
  // 100.
  EXPECT_EQ(usedTextItems(entries, advance, 100),
            (QStringList{QString(), QStringLiteral("0123456..."), QStringLiteral("一　二"), QStringLiteral("旧")}));
  // Exactly as wide as the drop-down: kept whole.
  EXPECT_EQ(usedTextItems({QStringLiteral("0123456789")}, advance, 100).at(1), QStringLiteral("0123456789"));
  // Too narrow even for the dots: the dots alone.
  EXPECT_EQ(usedTextItems({QStringLiteral("0123456789")}, advance, 20).at(1), QStringLiteral("..."));
  // A character outside the basic plane is never cut in half.
  const QString wide = QStringLiteral("a𠀀𠀀𠀀");
  // At 50 pixels "a" plus the dots take 40, and a whole 𠀀 would need 20 more, so only "a..." is
  // returned.
  EXPECT_EQ(usedTextItems({wide}, advance, 50).at(1), QStringLiteral("a...")) << "a and half of 𠀀 would fit";
  EXPECT_EQ(usedTextItems({wide}, advance, 60).at(1), QStringLiteral("a𠀀..."));
  // An empty list still gives the single empty item.
  EXPECT_EQ(usedTextItems({}, advance, 100), QStringList{QString()});
}

}  // namespace
