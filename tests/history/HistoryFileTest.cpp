/*
 * Tests the history file codec and its disk handling. Paths are encoded as GB18030, each followed
 * by CR LF, with every byte XORed with kKeyByte. parse reverses that, trims spaces and tabs, skips
 * empty lines, and survives cut or noisy input without losing whole lines. The disk tests use the
 * HistoryWorld fixture. They check that write replaces the file and clears the .bak path, and that
 * read rebuilds a missing file only from a complete .bak.
 */
#include <QRandomGenerator>

#include "HistoryWorld.h"
#include "common/Gb18030.h"
#include "common/SafeFile.h"

namespace pictoly::test {
namespace {

using historyfile::kKeyByte;

QByteArray plainOf(const QByteArray& fileBytes) {
  // scramble XORs with the key, so applying it to file bytes restores the plain text.
  return historyfile::scramble(fileBytes);
}

TEST(HistoryFileCodecTest, EveryByteIsXoredWithTheKey) {
  const QStringList paths = {QStringLiteral("/a/屏幕截图/截图 1.png"), QStringLiteral("/b/😀 ü.bmp")};
  const QByteArray file = historyfile::serialize(paths);
  const QByteArray plain = gb18030::encode(paths[0]) + "\r\n" + gb18030::encode(paths[1]) + "\r\n";
  ASSERT_EQ(file.size(), plain.size());
  for (qsizetype i = 0; i < file.size(); ++i) EXPECT_EQ(char(file[i] ^ kKeyByte), plain[i]) << i;
  EXPECT_EQ(historyfile::parse(file), paths);
  // Even an empty list serializes to a lone CR LF.
  EXPECT_EQ(plainOf(historyfile::serialize({})), QByteArray("\r\n"));
}

TEST(HistoryFileCodecTest, LinesTrimmedAndEmptyLinesSkipped) {
  // A lone CR or a lone LF also ends a line, and a last line with no terminator is still read.
  const QByteArray plain = "\r\n  /a/x.png \t\r\n\r\n\r\n/b/y.png\r/c/z.png\n/d/w.png";
  EXPECT_EQ(historyfile::parse(historyfile::scramble(plain)),
            (QStringList{QStringLiteral("/a/x.png"), QStringLiteral("/b/y.png"), QStringLiteral("/c/z.png"),
                         QStringLiteral("/d/w.png")}));
  EXPECT_TRUE(historyfile::parse({}).isEmpty());
  EXPECT_TRUE(historyfile::parse(historyfile::scramble(" \r\n\t\r\n")).isEmpty());
  // Paths are written trimmed too.
  EXPECT_EQ(plainOf(historyfile::serialize({QStringLiteral("  /a.png ")})), QByteArray("/a.png\r\n"));
}

TEST(HistoryFileCodecTest, CutInTheMiddleKeepsEveryWholeLine) {
  const QStringList paths = {QStringLiteral("/屏幕截图/一.png"), QStringLiteral("/屏幕截图/二.png"),
                             QStringLiteral("/屏幕截图/三.png")};
  const QByteArray file = historyfile::serialize(paths);
  // Every prefix length is tried. isComplete must be true only for a non-empty prefix that ends on
  // CR LF.
  for (qsizetype cut = 0; cut < file.size(); ++cut) {
    const QStringList got = historyfile::parse(file.left(cut));
    // Every line whose CR LF survived is there unchanged; at most one partial line follows.
    const qsizetype whole = plainOf(file.left(cut)).count('\n');
    ASSERT_GE(got.size(), whole) << cut;
    ASSERT_LE(got.size(), whole + 1) << cut;
    for (qsizetype i = 0; i < whole; ++i) EXPECT_EQ(got[i], paths[i]) << cut;
    EXPECT_EQ(historyfile::isComplete(file.left(cut)), cut > 0 && plainOf(file.left(cut)).endsWith("\r\n")) << cut;
  }
}

TEST(HistoryFileCodecTest, RandomBytesNeverBreakTheNeighbouringLines) {
  // The fixed seed makes the 200 noise runs the same every time.
  QRandomGenerator random(42);
  const QString good = QStringLiteral("/好/good.png");
  for (int round = 0; round < 200; ++round) {
    QByteArray noise(int(random.bounded(1, 300)), Qt::Uninitialized);
    for (char& c : noise) c = char(random.bounded(256));
    // Garbage around an intact line: the line survives whatever the garbage holds.
    const QByteArray plain = noise + "\r\n" + gb18030::encode(good) + "\r\n" + noise;
    EXPECT_TRUE(historyfile::parse(historyfile::scramble(plain)).contains(good)) << round;
    // Raw noise is fed in unscrambled as well, and only the absence of a crash is checked.
    historyfile::parse(noise);  // no crash on pure noise
  }
}

TEST(HistoryFileCodecTest, BlanksAreSpacesAndTabsOnly) {
  // Only spaces and tabs count as blanks, so U+3000 on either side is kept.
  EXPECT_EQ(historyfile::trimBlanks(QStringLiteral(" \t a b \t")), QStringLiteral("a b"));
  EXPECT_EQ(historyfile::trimBlanks(QStringLiteral("\u3000x\u3000")), QStringLiteral("\u3000x\u3000"));
}

class HistoryFileDiskTest : public HistoryWorld {};

TEST_F(HistoryFileDiskTest, WriteReplacesTheFileAndLeavesNoBak) {
  // The old contents are longer than the new, so any leftover tail would show in the byte
  // comparison.
  writeRaw(historyDat(), "old contents that are longer than the new ones");
  ASSERT_TRUE(historyfile::write(historyDat(), {QStringLiteral("/a.png")}));
  EXPECT_EQ(readRaw(historyDat()), historyfile::serialize({QStringLiteral("/a.png")}));
  EXPECT_FALSE(QFile::exists(safefile::bakPath(historyDat())));
}

TEST_F(HistoryFileDiskTest, StaleBakIsTruncatedNotAppendedTo) {
  // The stale .bak carries valid lines plus junk; read returning only /new.png shows it was
  // rewritten, not extended.
  writeRaw(safefile::bakPath(historyDat()), historyfile::serialize({QStringLiteral("/stale.png")}) + "junk");
  ASSERT_TRUE(historyfile::write(historyDat(), {QStringLiteral("/new.png")}));
  EXPECT_EQ(*historyfile::read(historyDat()), QStringList{QStringLiteral("/new.png")});
}

TEST_F(HistoryFileDiskTest, MissingFileRecoveredFromCompleteBakOnly) {
  const QString bak = safefile::bakPath(historyDat());
  const QByteArray complete = historyfile::serialize({QStringLiteral("/a.png"), QStringLiteral("/b.png")});

  // A .bak missing its last byte is incomplete. read returns nothing and does not create
  // History.dat from it.
  writeRaw(bak, complete.left(complete.size() - 1));  // the write died before its last byte
  EXPECT_FALSE(historyfile::read(historyDat()).has_value());
  EXPECT_FALSE(QFile::exists(historyDat()));

  // A complete .bak is restored byte for byte into History.dat and then removed.
  writeRaw(bak, complete);
  EXPECT_EQ(historyfile::read(historyDat())->size(), 2);
  EXPECT_EQ(readRaw(historyDat()), complete);
  EXPECT_FALSE(QFile::exists(bak));
}

}  // namespace
}  // namespace pictoly::test
