/*
 * Checks commandline::split and commandline::findProgram. split turns a command line into words by
 * shell quoting rules. findProgram resolves a program name to an executable path. Table cases pair
 * each input with the words or the path expected. split gives a result that tests false when there
 * is nothing to start, and findProgram gives an empty string when nothing is found.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "tasks/CommandLine.h"

namespace pictoly::test {
namespace {

using commandline::findProgram;
using commandline::split;

// Quotes group text and disappear, and adjacent quoted pieces join into one word. Empty quotes
// still make a word, and a trailing backslash stays as text. Only unquoted spaces and tabs
// separate words, so a path containing a space must be quoted or it splits in two.
TEST(CommandLineSplitTest, ShellWordRules) {
  struct Case {
    QString line;
    QStringList words;
  };
  const Case cases[] = {
      {QStringLiteral("prog"), {"prog"}},
      {QStringLiteral("  prog   a\tb  "), {"prog", "a", "b"}},
      {QStringLiteral("prog \"a b\""), {"prog", "a b"}},
      {QStringLiteral("prog 'a \"b\" c'"), {"prog", "a \"b\" c"}},
      {QStringLiteral("prog \"it's \\\"q\\\"\""), {"prog", "it's \"q\""}},
      {QStringLiteral("prog a\\ b"), {"prog", "a b"}},
      {QStringLiteral("prog \"a\"'b'c"), {"prog", "abc"}},
      {QStringLiteral("prog \"\" ''"), {"prog", "", ""}},
      {QStringLiteral("prog '\\n'"), {"prog", "\\n"}},                  // literal inside single quotes
      {QStringLiteral("prog \"\\a \\\\ \\$\""), {"prog", "\\a \\ $"}},  // only some escapes inside double quotes
      {QStringLiteral("prog x\\"), {"prog", "x\\"}},
      {QStringLiteral("/opt/备份 工具/run.sh \"中文 参数\""), {"/opt/备份", "工具/run.sh", "中文 参数"}},
      {QStringLiteral("'/opt/备份 工具/run.sh' x"), {"/opt/备份 工具/run.sh", "x"}},
  };
  // Each failure prints the line that split wrongly.
  for (const Case& c : cases) EXPECT_EQ(split(c.line), c.words) << c.line.toStdString();
}

// No shell is involved. Semicolons, pipes, redirections, substitutions, variables and globs come
// back as ordinary words, so a command line can never chain a second command or expand anything.
TEST(CommandLineSplitTest, ShellSyntaxStaysText) {
  const std::pair<QString, QStringList> cases[] = {
      {QStringLiteral("echo \"x; rm -rf /\""), {"echo", "x; rm -rf /"}},
      {QStringLiteral("echo x; rm -rf /"), {"echo", "x;", "rm", "-rf", "/"}},
      {QStringLiteral("echo $(reboot) `id` $HOME | cat > f && y"),
       {"echo", "$(reboot)", "`id`", "$HOME", "|", "cat", ">", "f", "&&", "y"}},
      {QStringLiteral("echo *"), {"echo", "*"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(split(line), words) << line.toStdString();
}

// Empty or blank lines and unclosed quotes give no result. In the last case the escaped quote does
// not end the string, so the double quote stays open.
TEST(CommandLineSplitTest, NothingToStart) {
  for (const QString& line : {QString(), QStringLiteral("   "), QStringLiteral("prog \"open"),
                              QStringLiteral("prog 'open"), QStringLiteral("prog \"a\\\"")}) {
    EXPECT_FALSE(split(line)) << line.toStdString();
  }
}

// The lookup order is the program folder, then the same place without a trailing .exe of any case,
// then PATH folders in order with the same fallback. A name with a folder part resolves from the
// program folder only, and an absolute path resolves as it stands.
TEST(FindProgramTest, ProgramFolderThenWithoutExeThenPath) {
  struct Case {
    const char* what;
    QString program;
    QSet<QString> executables;
    QString found;
  };
  // app ends with a slash, and the expected paths are that prefix plus the name.
  const QString app = QStringLiteral("/app/");
  const QString path = QStringLiteral("/usr/local/bin:/usr/bin");
  const Case cases[] = {
      {"in the program folder",
       QStringLiteral("PictolyUpdate.exe"),
       {"/app/PictolyUpdate.exe"},
       "/app/PictolyUpdate.exe"},
      {"without .exe in the program folder",
       QStringLiteral("PictolyUpdate.exe"),
       {"/app/PictolyUpdate"},
       "/app/PictolyUpdate"},
      {"the program folder before PATH", QStringLiteral("tool.exe"), {"/usr/bin/tool", "/app/tool"}, "/app/tool"},
      {"along PATH in order", QStringLiteral("tool"), {"/usr/bin/tool", "/usr/local/bin/tool"}, "/usr/local/bin/tool"},
      {"along PATH without .exe", QStringLiteral("notepad.EXE"), {"/usr/bin/notepad"}, "/usr/bin/notepad"},
      {"an absolute path as given", QStringLiteral("/opt/x/run"), {"/opt/x/run", "/app/run"}, "/opt/x/run"},
      {"an absolute path without .exe", QStringLiteral("/opt/x/run.exe"), {"/opt/x/run"}, "/opt/x/run"},
      {"a relative path from the program folder",
       QStringLiteral("tools/x.exe"),
       {"/app/tools/x.exe"},
       "/app/tools/x.exe"},
      {"a relative path is not looked for along PATH", QStringLiteral("tools/x"), {"/usr/bin/tools/x"}, ""},
      {"nowhere", QStringLiteral("missing"), {}, ""},
      {".exe alone is a name", QStringLiteral(".exe"), {"/app/"}, ""},
      {"empty", QString(), {"/app/"}, ""},
  };
  for (const Case& c : cases) {
    // A path counts as executable only when the case lists it. The cases ".exe" and the empty name
    // list "/app/", so a match there would mean the name had been reduced to the folder.
    const auto isExecutable = [&c](const QString& p) { return c.executables.contains(p); };
    EXPECT_EQ(findProgram(c.program, app, path, isExecutable), c.found) << c.what;
  }
}

// With no predicate, findProgram checks real files. run has the owner execute bit and is found
// from "run.exe"; plain has none and is refused. sh is found along a PATH whose first folder does
// not exist, and "." names a folder.
TEST(FindProgramTest, RealFilesMustBeExecutable) {
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("run"));
  const QString plain = dir.filePath(QStringLiteral("plain"));
  for (const QString& file : {script, plain}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
  }
  // Only owner bits are set, which is enough for the user running the test.
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(findProgram(QStringLiteral("run.exe"), dir.path(), {}), script);
  EXPECT_EQ(findProgram(QStringLiteral("plain"), dir.path(), {}), QString());
  EXPECT_EQ(findProgram(QStringLiteral("sh"), dir.path(), QStringLiteral("/nonexistent:/bin:/usr/bin")).isEmpty(),
            false);
  EXPECT_EQ(findProgram(QStringLiteral("."), dir.path(), {}), QString());  // a folder is no program
}

}  // namespace
}  // namespace pictoly::test
