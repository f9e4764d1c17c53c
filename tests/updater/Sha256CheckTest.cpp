/*
 * Tests the SHA-256 helpers: parsePublished takes the first blank-separated word of a published
 * hash text and returns it in lower case when it is exactly 64 hex digits, otherwise empty;
 * fileMatches hashes a file and compares it with such a word.
 */
#include "updater/Sha256Check.h"

#include "updater/UpdaterTestFiles.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

const QByteArray kHashOfAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Sha256Check, PublishedHashIsTheFirstWordOfSixtyFourHexDigits) {
  const struct {
    const char* name;
    QByteArray text;
    QByteArray expected;
  } cases[] = {
      {"bare", kHashOfAbc, kHashOfAbc},
      {"sha256sum line", kHashOfAbc + "  PictolyUpdate\n", kHashOfAbc},
      {"upper case, CRLF, leading blanks", "  " + kHashOfAbc.toUpper() + "\r\n", kHashOfAbc},
      {"empty", "", ""},
      {"one digit short", kHashOfAbc.left(63), ""},
      {"one digit long", kHashOfAbc + "0", ""},
      {"not hex", kHashOfAbc.left(63) + "g", ""},
      {"error page", "<html><body>404</body></html>", ""},
  };
  // The case name is streamed into each failure so a failing row can be told apart.
  for (const auto& c : cases) EXPECT_EQ(sha256::parsePublished(c.text), c.expected) << c.name;
}

TEST(Sha256Check, FileMatchesOnlyItsOwnHash) {
  QTemporaryDir dir;
  const QString path = dir.filePath("f");
  test::spill(path, "abc");
  EXPECT_TRUE(sha256::fileMatches(path, kHashOfAbc));
  // An all-zero hash, an empty hash and a file that does not exist each give false; only the file
  // holding "abc" matches kHashOfAbc.
  EXPECT_FALSE(sha256::fileMatches(path, QByteArray(64, '0')));
  EXPECT_FALSE(sha256::fileMatches(path, {})) << "no published hash never matches";
  EXPECT_FALSE(sha256::fileMatches(dir.filePath("missing"), kHashOfAbc));
}

}  // namespace
