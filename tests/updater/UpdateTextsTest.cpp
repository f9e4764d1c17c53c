/*
 * Checks the text formatting used by the update windows: file sizes, durations, the download speed
 * line and the turning of a literal \n into a line break.
 */
#include "updater/UpdateTexts.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

struct SizeCase {
  qint64 bytes;
  const char* text;
};

TEST(UpdateTextsTest, SizesInKilobytesThenMegabytes) {
  // Below 1 MB, sizes are whole KB rounded half to even; from 1 MB on they are MB with at most two
  // decimals, e.g. 1059062 / 1048576 ≈ 1.0100 gives 1.01 MB.
  const SizeCase cases[] = {
      {0, "0 KB"},          {512, "0 KB"},                               // half a KB rounds to even
      {1536, "2 KB"},                                                    // 1.5 rounds to even
      {2560, "2 KB"},                                                    // 2.5 too
      {1047552, "1023 KB"}, {1048576, "1 MB"},     {1572864, "1.5 MB"},  // no trailing zero
      {1059062, "1.01 MB"}, {209715200, "200 MB"},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(updatetext::size(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(UpdateTextsTest, DurationsInSecondsThenMinutes) {
  // There is no hour unit, so 3601 s is 60 minutes and 1 second; zero seconds are dropped once
  // minutes are shown.
  const std::pair<qint64, const char*> cases[] = {{0, "0 秒"},   {59, "59 秒"},       {60, "1 分"},
                                                  {120, "2 分"}, {170, "2 分 50 秒"}, {3601, "60 分 1 秒"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(updatetext::duration(seconds), QString::fromUtf8(text));
}

TEST(UpdateTextsTest, SpeedLineFromBytesAndSeconds) {
  // 1 MB in 2 s: 512 KB/S, 1 MB left takes 2 s.
  EXPECT_EQ(updatetext::speedLine(1048576, 2097152, 2),
            QString::fromUtf8("下载速度：512 KB/S  (1 MB/2 MB)   剩余：2 秒"));
  // Zero seconds count as one.
  EXPECT_EQ(updatetext::speedLine(10240, 20480, 0), QString::fromUtf8("下载速度：10 KB/S  (10 KB/20 KB)   剩余：1 秒"));
  // Nothing yet: no division by zero, no made-up time.
  EXPECT_EQ(updatetext::speedLine(0, 20480, 3), QString::fromUtf8("下载速度：0 KB/S  (0 KB/20 KB)   剩余：计算中"));
  // 170 s left.
  EXPECT_EQ(updatetext::speedLine(1024, 1024 + 170 * 1024, 1).right(8), QString::fromUtf8("2 分 50 秒"));
}

TEST(UpdateTextsTest, BackslashNBecomesLineBreak) {
  EXPECT_EQ(updatetext::withLineBreaks(QStringLiteral("a\\nb")), QStringLiteral("a\r\nb"));
  // A doubled backslash is no escape: its second backslash still pairs with n, and a lone trailing
  // backslash stays.
  EXPECT_EQ(updatetext::withLineBreaks(QStringLiteral("a\\\\nb\\")), QStringLiteral("a\\\r\nb\\"));
  EXPECT_EQ(updatetext::withLineBreaks(QStringLiteral("plain")), QStringLiteral("plain"));
}

}  // namespace
