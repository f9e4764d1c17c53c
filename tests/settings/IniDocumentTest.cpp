/*
 * Tests IniDocument, which parses the bytes of an INI file, answers reads by section and key,
 * edits entries and serialises back to bytes. Text is decoded as GB18030, and section and key
 * names match without regard to case. Reads return the caller's default for anything missing or
 * blank. setValue edits the parsed lines, so serialise keeps the bytes of untouched lines while
 * writing every line end as CR LF. The stand-alone tests cover the per-value read limit,
 * double-byte section names and stable round trips.
 */
#include "common/Gb18030.h"
#include "settings/IniDocument.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// One row of the parameterised read test; name becomes the test's name through the lambda at the
// end of the instantiation.
struct ReadCase {
  const char* name;
  QByteArray file;
  const char* section;
  const char* key;
  QString expected;  // "<default>" when the default comes back
};

class IniDocumentRead : public ::testing::TestWithParam<ReadCase> {};

// The sentinel default makes a missing or blank value visible as "<default>" in the expected
// column.
TEST_P(IniDocumentRead, FollowsProfileRules) {
  const ReadCase& c = GetParam();
  const IniDocument doc = IniDocument::parse(c.file);
  EXPECT_EQ(doc.read(c.section, c.key, QStringLiteral("<default>")), c.expected);
}

// The rows fix these rules. Only the first section of a name counts, so b under a later [s] is not
// found. The first of duplicate keys wins. Lines starting with ';' or lacking '=' are no entries.
// A value splits at the first '=' only. Text after ']' in a header is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentRead,
    ::testing::Values(ReadCase{"CaseInsensitiveSectionAndKey", "[setting]\r\nSNAPMODE=3\r\n", "Setting", "SnapMode",
                               "3"},
                      ReadCase{"BlanksAroundValueTrimmed", "[S]\r\n  k  =  \t v w \t \r\n", "S", "k", "v w"},
                      ReadCase{"LfLineEnds", "[S]\nk=1\nj=2\n", "S", "j", "2"},
                      ReadCase{"LastLineWithoutLineEnd", "[S]\r\nk=1", "S", "k", "1"},
                      ReadCase{"EmptyValueIsMissing", "[S]\r\nk=\r\n", "S", "k", "<default>"},
                      ReadCase{"BlankValueIsMissing", "[S]\r\nk=   \r\n", "S", "k", "<default>"},
                      ReadCase{"MissingKey", "[S]\r\nk=1\r\n", "S", "j", "<default>"},
                      ReadCase{"MissingSection", "[S]\r\nk=1\r\n", "T", "k", "<default>"},
                      ReadCase{"KeyBeforeAnySectionBelongsToNone", "k=1\r\n[S]\r\n", "S", "k", "<default>"},
                      ReadCase{"FirstSectionOfANameOnly", "[S]\r\na=1\r\n[T]\r\n[s]\r\nb=2\r\n", "S", "b", "<default>"},
                      ReadCase{"FirstEntryOfAKey", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
                      ReadCase{"CommentIsNoEntry", "[S]\r\n;k=1\r\n", "S", "k", "<default>"},
                      ReadCase{"LineWithoutEqualsIsSkipped", "[S]\r\nk\r\nj=2\r\n", "S", "j", "2"},
                      ReadCase{"BlanksInSectionHeader", "  [ S ]  trailing\r\nk=1\r\n", "S", "k", "1"},
                      ReadCase{"EqualsInsideValue", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
                      ReadCase{"Gb18030Value", "[S]\r\nk=\xBD\xD8\xCD\xBC##\r\n", "S", "k", QStringLiteral("截图##")},
                      ReadCase{"KeyAfterSectionEndsAtNextHeader", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", "<default>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
  const char* name;
  QByteArray before;
  const char* section;
  const char* key;
  QString value;
  QByteArray after;
};

class IniDocumentWrite : public ::testing::TestWithParam<WriteCase> {};

// The whole serialised output is compared, so any change beyond the one entry, to line ends or key
// spelling, fails the case.
TEST_P(IniDocumentWrite, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  IniDocument doc = IniDocument::parse(c.before);
  doc.setValue(c.section, c.key, c.value);
  EXPECT_EQ(doc.serialise(), c.after);
}

// A replaced entry is written as key=value in the file's spelling of the key, without blanks
// around it. A new key goes straight after the section's last entry, ahead of trailing blank and
// comment lines. A missing section is appended at the end. CR and LF in a value each become one
// blank, so "x\r\n[T]\ny" is stored as "x  [T] y".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentWrite,
    ::testing::Values(
        WriteCase{"ReplaceInPlace", "[S]\r\na=1\r\nb=2\r\n", "S", "A", "9", "[S]\r\na=9\r\nb=2\r\n"},
        WriteCase{"ReplaceKeepsTheFilesSpellingOfTheKey", "[S]\r\n  Key = 1 \r\n", "S", "KEY", "2", "[S]\r\nKey=2\r\n"},
        WriteCase{"NewKeyAfterLastEntryNotAfterTrailingBlanksAndComments", "[S]\r\na=1\r\n\r\n;note\r\n[T]\r\nx=1\r\n",
                  "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n\r\n;note\r\n[T]\r\nx=1\r\n"},
        WriteCase{"NewKeyInEmptySection", "[S]\r\n[T]\r\n", "s", "a", "1", "[S]\r\na=1\r\n[T]\r\n"},
        WriteCase{"MissingSectionAppendedAtEnd", "[S]\r\na=1\r\n", "T", "b", "2", "[S]\r\na=1\r\n[T]\r\nb=2\r\n"},
        WriteCase{"EmptyDocument", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"LfFileComesBackWithCrLf", "; top\n[S]\na=1\n", "S", "a", "2", "; top\r\n[S]\r\na=2\r\n"},
        WriteCase{"EmptyValueStoredAsEmptyEntry", "[S]\r\na=1\r\n", "S", "a", "", "[S]\r\na=\r\n"},
        WriteCase{"LineBreaksInValueBecomeBlanks", "", "S", "k", "x\r\n[T]\ny", "[S]\r\nk=x  [T] y\r\n"},
        WriteCase{"UndecodableLinesKeepTheirBytes", "\xFF\xFE\x80 junk\r\n[S]\r\na=\x81\r\n", "S", "b", "1",
                  "\xFF\xFE\x80 junk\r\n[S]\r\na=\x81\r\nb=1\r\n"},
        WriteCase{"ChineseValueStoredAsGb18030", "", "S", "k", QStringLiteral("截图"),
                  "[S]\r\nk=\xBD\xD8\xCD\xBC\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// read cuts a value to 1023 bytes but value() returns it in full, so the 1500-byte value reads as
// 1023 characters while value() still has 1500.
TEST(IniDocumentReadLimit, LongSingleByteValueIsCutTo1023Bytes) {
  const QByteArray value(1500, 'x');
  const IniDocument doc = IniDocument::parse("[S]\r\nk=" + value + "\r\n");
  EXPECT_EQ(doc.read("S", "k", {}), QString(1023, u'x'));
  EXPECT_EQ(doc.value("S", "k")->size(), 1500) << "value() is not limited";
}

TEST(IniDocumentReadLimit, DoubleByteCharacterIsNotSplit) {
  // "中" is two bytes in GB18030: at 1022..1023 it straddles the limit and is dropped whole.
  const QByteArray han = gb18030::encode(QStringLiteral("中"));
  ASSERT_EQ(han.size(), 2);
  const IniDocument straddling = IniDocument::parse("[S]\r\nk=" + QByteArray(1022, 'a') + han + "\r\n");
  EXPECT_EQ(straddling.read("S", "k", {}), QString(1022, u'a'));

  // With 1021 single bytes, the two-byte character ends exactly at byte 1023 and is kept, and the
  // trailing 'b' falls past the limit.
  const IniDocument fitting = IniDocument::parse("[S]\r\nk=" + QByteArray(1021, 'a') + han + "b\r\n");
  EXPECT_EQ(fitting.read("S", "k", {}), QString(1021, u'a') + QStringLiteral("中"));
}

TEST(IniDocument, BracketAsTrailByteBelongsToTheSectionName) {
  // 0x81 0x5D is one double-byte character whose second byte looks like ']'.
  const IniDocument doc = IniDocument::parse("[X\x81]]\r\nk=1\r\n");
  // The section name comes from decoding the same bytes, so the check does not depend on which
  // character they form.
  EXPECT_EQ(doc.read(gb18030::decode("X\x81]"), "k", {}), "1");
}

// The input mixes LF and CRLF, a key before any section, an unclosed header, control bytes and a
// value cut after a lead byte. The check is only that a second parse and serialise changes
// nothing, not that the first one keeps every byte.
TEST(IniDocument, SerialiseParseRoundTripIsStable) {
  const QByteArray messy =
      test::bytes("k0=1\n[S]\r\n a = 1 \r\n\r\n;c\r\nnoequals\r\n[T\r\n\x00\x01\x02=\x03\r\ncut=\xB0");
  const QByteArray once = IniDocument::parse(messy).serialise();
  EXPECT_EQ(IniDocument::parse(once).serialise(), once);
}

}  // namespace
