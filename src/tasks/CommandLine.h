#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A task's command line, run without a shell: split into words by the shell's quoting rules, so that
// "; rm -rf" and "$(...)" are text handed to the program, never commands.
namespace pictoly::commandline {

// Words split at unquoted blanks (space, tab, line breaks). Inside '...' every character is literal;
// inside "..." a backslash escapes only \ " $ ` and a line break; outside quotes a backslash makes the
// next character literal (a trailing one stays a backslash). Quotes join with the text around them
// ("a"'b'c is one word abc); "" is an empty word. Nothing for an unclosed quote or no word at all.
std::optional<QStringList> split(const QString& commandLine);

// Whether a path names a file that may be started; the real check is an executable regular file.
using ExecutableCheck = std::function<bool(const QString& path)>;
bool isExecutableFile(const QString& path);

// Where a task's program is: a path holding "/" is taken as given (a relative one from the program
// folder); a bare name is looked for in the program folder and then along `searchPath` (PATH's
// ":"-separated folders). Each place is tried with the name as written and then without a trailing
// ".exe", so "PictolyUpdate.exe" finds the shipped PictolyUpdate. Empty when it is found nowhere.
QString findProgram(const QString& program, const QString& programFolder, const QString& searchPath,
                    const ExecutableCheck& isExecutable = isExecutableFile);

}  // namespace pictoly::commandline
