/*
 * Checks how VersionNumber reads text into four numeric parts and how isTooOld judges an installed
 * version against a required one. Parsing trims surrounding whitespace, fills missing trailing
 * parts with 0, and refuses anything else: empty parts, signs, letters, more than four parts, or a
 * part above 65535. A refused parse yields an invalid number, which prints as an empty string and
 * always counts as too old.
 */
#include "updater/VersionNumber.h"

#include <gtest/gtest.h>

using namespace pictoly;

// Only rows marked valid have their parts compared, because an invalid result has no expected
// value. The row "1.2" shows padding: it must equal {1, 2, 0, 0}.
TEST(VersionNumber, Parses) {
  struct Case {
    const char* text;
    bool valid;
    VersionNumber expected;
  };
  const Case cases[] = {
      {"1.2.0.3", true, {1, 2, 0, 3}},
      {" 1.1.0.2\n", true, {1, 1, 0, 2}},
      {"1.2", true, {1, 2, 0, 0}},
      {"7", true, {7, 0, 0, 0}},
      {"65535.0.0.65535", true, {65535, 0, 0, 65535}},
      {"", false, {}},
      {"1..2", false, {}},
      {"1.2.", false, {}},
      {"1.2.3.4.5", false, {}},
      {"1.-2", false, {}},
      {"+1.2", false, {}},
      {"1.2a", false, {}},
      {"65536.0.0.0", false, {}},
      {"99999999999.1", false, {}},
      {"PictolyUpdate 1.2.0.3", false, {}},
  };
  for (const Case& c : cases) {
    const VersionNumber parsed = VersionNumber::parse(QString::fromLatin1(c.text));
    EXPECT_EQ(parsed.isValid(), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(parsed, c.expected) << c.text;
    }
  }
  EXPECT_EQ(VersionNumber(1, 2, 0, 3).toString(), "1.2.0.3");
  EXPECT_TRUE(VersionNumber().toString().isEmpty());
}

TEST(VersionNumber, TooOldComparesMajorMinorAndRevisionButNotBuild) {
  struct Case {
    const char* installed;
    bool tooOld;
  };
  const Case cases[] = {
      {"1.1.9.0", true},                        // build is not compared, revision 0 < 2
      {"1.1.0.1", true},  {"1.0.99.99", true},  // minor decides before revision
      {"0.9.0.9", true},  {"1.1.0.2", false},   // equal
      {"1.1.0.3", false}, {"1.2.0.0", false},   // minor decides before revision
      {"2.0.0.0", false}, {"1.1.0", true},      // revision defaults to 0
      {"garbage", true},                        // no version at all
      {"", true},
  };
  const VersionNumber required = VersionNumber::parse("1.1.0.2");
  for (const Case& c : cases) {
    EXPECT_EQ(isTooOld(VersionNumber::parse(QString::fromLatin1(c.installed)), required), c.tooOld) << c.installed;
  }
}
