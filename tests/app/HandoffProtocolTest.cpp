/*
 * Checks the key-code framing that carries a command line from a second start to the running
 * program. encode turns a string into codes, a Receiver rebuilds a Command from them one key at a
 * time, and commandLineFromArguments builds the line from program arguments. Round trips,
 * interrupted frames, garbled digits and single-key commands are each driven through a fresh
 * Receiver.
 */
#include "app/HandoffProtocol.h"

#include <gtest/gtest.h>

using namespace pictoly;
using namespace pictoly::handoff;

namespace {

// Each character becomes its own code, so keys("B98E") gives 66, 57, 56, 69; only ASCII text is
// passed here.
QList<int> keys(const char* text) {
  QList<int> codes;
  for (const char* p = text; *p; ++p) codes.append(*p);
  return codes;
}

// Keeps the last command that was not None, so a None returned by a key in the middle of a frame
// cannot hide a command seen earlier.
Command deliver(Receiver& receiver, const QList<int>& codes) {
  Command last;
  for (const int code : codes) {
    const Command c = receiver.onKey(code);
    if (c.kind != Command::None) last = c;
  }
  return last;
}

}  // namespace

TEST(HandoffProtocol, EmptyCommandLineOnlyAsksForTheFront) {
  EXPECT_EQ(encode(QString()), QList<int>{'A'});
}

TEST(HandoffProtocol, EncodesCharactersAsSignedCodePageNumbers) {
  // 'a' is 97, '.' 46, 'p' 112, 'n' 110 and 'g' 103. B opens the frame, M ends each number and E
  // ends the last one.
  EXPECT_EQ(encode(QStringLiteral("a.png")), keys("B97M46M112M110M103E"));
  // 截 is 0xBDD8 in code page 936: -16936 as a signed 16-bit number.
  EXPECT_EQ(encode(QStringLiteral("截")), keys("B-16936E"));
  // Characters outside code page 936 travel as code point + 65536.
  EXPECT_EQ(encode(QStringLiteral("😀")), keys("B194048E"));
}

TEST(HandoffProtocol, CommandLinesSurviveTheTrip) {
  const QString lines[] = {
      QStringLiteral("a.png"),
      QStringLiteral("\"/tmp/a folder with a blank/图片 ü.png\""),
      QStringLiteral("/home/用户/ß é 😀 Ǹ.jpg"),
      QStringLiteral("/R"),
  };
  for (const QString& line : lines) {
    Receiver receiver;
    const Command c = deliver(receiver, encode(line));
    // Each line gets a fresh Receiver so no state leaks from the previous round trip.
    EXPECT_EQ(c.kind, Command::Open) << line.toStdString();
    EXPECT_EQ(c.commandLine, line);
  }
}

TEST(HandoffProtocol, ANewBeginDiscardsAnInterruptedCommandLine) {
  Receiver receiver;
  deliver(receiver, keys("B97M9"));  // the sender went away mid-character
  // The second B drops both the 'a' already finished and the pending 9, so only 98 is decoded.
  const Command c = deliver(receiver, keys("B98E"));
  EXPECT_EQ(c.commandLine, QStringLiteral("b"));
}

TEST(HandoffProtocol, SingleKeyCommands) {
  const struct {
    int key;
    Command::Kind kind;
  } cases[] = {{'A', Command::BringToFront}, {'C', Command::Capture}, {'L', Command::RepeatCapture},
               {'F', Command::Exit},         {'Z', Command::None},    {'7', Command::None}};
  for (const auto& c : cases) {
    Receiver receiver;
    EXPECT_EQ(receiver.onKey(c.key).kind, c.kind) << char(c.key);
  }
}

TEST(HandoffProtocol, GarbledDigitsNeverCrashAndTakeTheLeadingNumber) {
  Receiver receiver;
  // "9-7" reads as 9 (a tab); "--" and an empty number read as 0 and add nothing.
  const Command c = deliver(receiver, keys("B9-7M--MME"));
  EXPECT_EQ(c.kind, Command::Open);
  EXPECT_EQ(c.commandLine, QStringLiteral("\t"));
}

TEST(HandoffProtocol, ArgumentsWithBlanksAreQuoted) {
  EXPECT_EQ(commandLineFromArguments({}), QString());
  EXPECT_EQ(commandLineFromArguments({QStringLiteral("/R")}), QStringLiteral("/R"));
  EXPECT_EQ(commandLineFromArguments({QStringLiteral("/tmp/a b/c.png")}), QStringLiteral("\"/tmp/a b/c.png\""));
}
