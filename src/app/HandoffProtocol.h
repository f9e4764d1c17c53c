#pragma once

#include <QList>
#include <QString>

// The key-code protocol between a second start and the running instance. A command line travels as
// "B", then each character's code-page-936 number in decimal ("-" and digits), "M" between characters
// and "E" after the last. Characters code page 936 cannot hold travel as code point + 65536.
namespace pictoly::handoff {

enum Key : int {
  Minus = 45,
  Digit0 = 48,
  Digit9 = 57,
  BringToFront = 65,   // A
  Begin = 66,          // B
  Capture = 67,        // C
  End = 69,            // E
  Finish = 70,         // F
  RepeatCapture = 76,  // L
  Next = 77,           // M
};

// The codes a second start sends for its trimmed command line.
QList<int> encode(const QString& trimmedCommandLine);

// The second start's command line rebuilt from its arguments (without the program name), with
// arguments that contain blanks in double quotes, as a command line of the original platform reads.
QString commandLineFromArguments(const QStringList& arguments);

// What the running instance should do after a key.
struct Command {
  enum Kind { None, BringToFront, Open, Capture, RepeatCapture, Exit };
  Kind kind = None;
  QString commandLine;  // for Open
};

// The receiving end: keeps the text being rebuilt and the digits of the character in flight.
class Receiver {
 public:
  Command onKey(int code);

 private:
  void takeCharacter();

  QString m_text;
  QString m_digits;
};

}  // namespace pictoly::handoff
