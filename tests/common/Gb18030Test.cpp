/*
 * Checks the gb18030 helpers. encode and decode must round-trip text from ASCII up to characters
 * beyond the Basic Multilingual Plane, and invalid or truncated bytes must decode to U+FFFD.
 * prefixLength must cut a byte string only at character boundaries. cp936Code and fromCp936Code
 * convert between characters and 16-bit code page values, returning nothing when there is no
 * match.
 */
#include "common/Gb18030.h"

#include <gtest/gtest.h>

using namespace pictoly;

TEST(Gb18030, RoundTripsEveryKindOfCharacter) {
  const QString text = QStringLiteral("截图 ü é ß 😀 a.png");
  EXPECT_EQ(gb18030::decode(gb18030::encode(text)), text);
}

TEST(Gb18030, MatchesCodePage936ForChineseText) {
  EXPECT_EQ(gb18030::encode(QStringLiteral("截图")), QByteArray("\xBD\xD8\xCD\xBC"));
}

TEST(Gb18030, BadBytesBecomeReplacementCharacters) {
  EXPECT_EQ(gb18030::decode(QByteArray("a\xFF"
                                       "b")),
            QStringLiteral("a\uFFFDb"));
  // A lead byte with nothing after it becomes one replacement character; it is not dropped.
  EXPECT_EQ(gb18030::decode(QByteArray("a\xBD")), QStringLiteral("a\uFFFD"));
}

TEST(Gb18030, PrefixNeverSplitsACharacter) {
  const QByteArray gb = gb18030::encode(QStringLiteral("ab截图😀"));  // 1+1+2+2+4 bytes
  const struct {
    qsizetype max;
    qsizetype expected;
  } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {9, 6}, {10, 10}, {99, 10}};
  for (const auto& c : cases) EXPECT_EQ(gb18030::prefixLength(gb, c.max), c.expected) << c.max;
}

TEST(Gb18030, Cp936Codes) {
  EXPECT_EQ(gb18030::cp936Code(U'a'), 97);
  // Two-byte codes are compared as signed 16-bit values, so 0xBDD8 is negative here, while
  // one-byte codes such as 97 stay positive.
  EXPECT_EQ(gb18030::cp936Code(U'截'), static_cast<int16_t>(0xBDD8));
  EXPECT_FALSE(gb18030::cp936Code(U'😀').has_value());
  EXPECT_EQ(gb18030::fromCp936Code(static_cast<int16_t>(0xBDD8)), U'截');
  EXPECT_EQ(gb18030::fromCp936Code(46), U'.');
  EXPECT_FALSE(gb18030::fromCp936Code(-1).has_value());
}
