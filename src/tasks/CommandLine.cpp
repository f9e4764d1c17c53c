/*
 * Splits a task's command line into words with shell-style quoting and finds its program, all
 * without a shell. split() makes one pass over the characters and tracks whether a word is open.
 * findProgram() resolves a path, or searches folders, and tries each candidate through the
 * executable check passed in, with and without a trailing ".exe".
 */
#include "tasks/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace pictoly::commandline {
namespace {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool escapableInDoubleQuotes(QChar c) {
  return c == u'\\' || c == u'"' || c == u'$' || c == u'`' || c == u'\n';
}

QStringList withAndWithoutExe(const QString& path) {
  QStringList candidates{path};
  const QString name = path.section(u'/', -1);
  // Only the last path part is tested, so ".exe" in a folder name does not count. The name must be
  // longer than 4 characters, so a file named just ".exe" gets no empty variant. For example,
  // "bin/Up.exe" gives the candidates "bin/Up.exe" and then "bin/Up".
  if (name.size() > 4 && name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) candidates.append(path.chopped(4));
  return candidates;
}

QString firstExecutable(const QStringList& folders, const QString& program, const ExecutableCheck& isExecutable) {
  for (const QString& folder : folders) {
    // Empty entries, such as the one between the colons of "a::b" in PATH, are skipped instead of
    // being taken as some folder.
    if (folder.isEmpty()) continue;
    for (const QString& candidate : withAndWithoutExe(QDir(folder).filePath(program))) {
      if (isExecutable(candidate)) return candidate;
    }
  }
  return {};
}

}  // namespace

std::optional<QStringList> split(const QString& commandLine) {
  QStringList words;
  QString word;
  // Tracked apart from word.isEmpty(), so a quoted "" still opens a word and ends up in the list
  // as an empty string.
  bool inWord = false;
  const qsizetype n = commandLine.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = commandLine[i];
    if (isBlank(c)) {
      if (inWord) words.append(std::exchange(word, QString()));
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == u'\\') {
      word += i + 1 < n ? commandLine[++i] : c;
    } else if (c == u'\'') {
      // If the single quote is not closed, the whole line is rejected. Otherwise i jumps to the
      // closing quote, and the loop's ++i continues after it.
      const qsizetype close = commandLine.indexOf(u'\'', i + 1);
      if (close < 0) return std::nullopt;
      word += commandLine.mid(i + 1, close - i - 1);
      i = close;
    } else if (c == u'"') {
      for (++i;; ++i) {
        if (i >= n) return std::nullopt;
        const QChar d = commandLine[i];
        if (d == u'"') break;
        // A backslash before any other character is kept with it, so "a\b" inside double quotes
        // yields a\b.
        if (d == u'\\' && i + 1 < n && escapableInDoubleQuotes(commandLine[i + 1])) {
          word += commandLine[++i];
        } else {
          word += d;
        }
      }
    } else {
      word += c;
    }
  }
  if (inWord) words.append(word);
  if (words.isEmpty()) return std::nullopt;
  return words;
}

bool isExecutableFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

QString findProgram(const QString& program, const QString& programFolder, const QString& searchPath,
                    const ExecutableCheck& isExecutable) {
  if (program.isEmpty()) return {};
  // A relative path that holds "/" is resolved against the program folder, not the process's
  // working folder.
  if (program.contains(u'/')) {
    const QString path = QDir::isAbsolutePath(program) ? program : QDir(programFolder).filePath(program);
    for (const QString& candidate : withAndWithoutExe(path)) {
      if (isExecutable(candidate)) return candidate;
    }
    return {};
  }
  if (QString found = firstExecutable({programFolder}, program, isExecutable); !found.isEmpty()) return found;
  return firstExecutable(searchPath.split(u':'), program, isExecutable);
}

}  // namespace pictoly::commandline
