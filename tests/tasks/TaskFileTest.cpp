/*
 * Tests the task file codec and its loader. serialize writes a GB18030 header line and then one
 * CRLF-ended line per task, with the seven fields joined by LF. parse reverses this and drops any
 * line it cannot read. A file without a header is treated as older and gets the default capture
 * task in front. The load tests run in a fresh temporary directory with a fixed clock, and cover
 * default creation, one-time rewriting, the ".bak" companion, unreadable paths and garbage that
 * survives a save.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "common/Gb18030.h"
#include "tasks/TaskFile.h"

namespace pictoly::test {
namespace {

using taskfile::kHeader;

// Fixed clock passed to every load, so descriptions computed from "now" come out the same on every
// run.
const QDateTime kNow(QDate(2026, 12, 14), QTime(5, 0, 0));

// Every expected byte string goes through GB18030, which is the encoding the file uses on disk.
QByteArray gb(const QString& text) {
  return gb18030::encode(text);
}

// The header exactly as serialize begins it: the header text followed by CRLF.
QByteArray header() {
  return gb(kHeader) + "\r\n";
}

// A shutdown task at 23:00:00 with freqCode "0" and empty params. Only the name and the enabled
// flag vary, so the tests can tell lines apart by name.
TaskRecord task(const QString& name, bool enabled = true) {
  return {QStringLiteral("关机"), {}, QStringLiteral("0"), {}, QStringLiteral("23:00:00"), name, enabled};
}

// Builds the expected line without using serialize. It does not turn line breaks in the name into
// "|" as serialize does, so only plain names may pass through it.
QByteArray lineOf(const TaskRecord& t) {
  return gb(QStringList{t.kind, t.params, t.freqCode, t.freqParams, t.time, t.name,
                        t.enabled ? QStringLiteral("True") : QStringLiteral("False")}
                .join(u'\n')) +
         "\r\n";
}

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT in a void helper only leaves the helper, so the calling test carries on after a failed
// open.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The name's CRLF is stored as a single "|" and read back as CRLF. The four-byte GB18030 emoji
// survives the round trip.
TEST(TaskFileFormatTest, HeaderThenOneLineATask) {
  const TaskRecord capture = tasks::defaultCaptureTask();
  const TaskRecord named{QStringLiteral("程序/命令行"),
                         QStringLiteral("tool --x \"a b\""),
                         QStringLiteral("1"),
                         QStringLiteral("6"),
                         QStringLiteral("9:00:00"),
                         QStringLiteral("两\r\n行😀"),
                         true};
  const QByteArray bytes = taskfile::serialize({capture, named});
  EXPECT_EQ(bytes,
            header() + gb(QStringLiteral("自动截图\n0|0|3|0|1|1|0\n10\n1|0\n0:00:00|23:59:59\n定时自动截图\nFalse")) +
                "\r\n" + gb(QStringLiteral("程序/命令行\ntool --x \"a b\"\n1\n6\n9:00:00\n两|行😀\nTrue")) + "\r\n");
  // An empty task list still produces the header line.
  EXPECT_EQ(taskfile::serialize({}), header());
  const taskfile::Parsed parsed = taskfile::parse(bytes);
  EXPECT_TRUE(parsed.hadHeader);
  EXPECT_EQ(parsed.tasks, (QList<TaskRecord>{capture, named}));
}

// Each body is parsed after one header, and only the names and enabled flags are compared, in file
// order.
TEST(TaskFileFormatTest, ReadRules) {
  struct Case {
    const char* what;
    QByteArray body;  // after the header
    QStringList names;
    QList<bool> enabled;
  };
  const QByteArray a = lineOf(task(QStringLiteral("a")));
  const QByteArray b = lineOf(task(QStringLiteral("b"), false));
  // chopped(1) leaves line a ending in a lone CR, and chopped(2) strips the final CRLF. Only
  // "true" in any letter case reads as enabled, so "yes" is false.
  const Case cases[] = {
      {"both", a + b, {"a", "b"}, {true, false}},
      {"a line ends at a lone CR too", a.chopped(1) + b, {"a", "b"}, {true, false}},
      {"no line break after the last", a + b.chopped(2), {"a", "b"}, {true, false}},
      {"enabled read without regard to case",
       gb(QStringLiteral(
           "关机\n\n0\n\n1:00:00\nx\nTRUE\r\n关机\n\n0\n\n1:00:00\ny\ntrue\r\n关机\n\n0\n\n1:00:00\nz\nyes\r\n")),
       {"x", "y", "z"},
       {true, true, false}},
      {"blanks around the line and every field trimmed",
       gb(QStringLiteral("  关机 \n \n 0\n\t\n 1:00:00 \n  x \n True  \r\n")),
       {"x"},
       {true}},
      {"a line of six fields skipped, its neighbours kept",
       a + gb(QStringLiteral("关机\n\n0\n\n1:00:00\nx\r\n")) + b,
       {"a", "b"},
       {true, false}},
      {"empty lines skipped", "\r\n" + a + "\r\n\r\n" + b, {"a", "b"}, {true, false}},
      {"fields beyond the seventh ignored",
       gb(QStringLiteral("关机\n\n0\n\n1:00:00\nx\nTrue\nmore\r\n")),
       {"x"},
       {true}},
      {"a bar in the name is a line break",
       gb(QStringLiteral("关机\n\n0\n\n1:00:00\n一|二\nTrue\r\n")),
       {"一\r\n二"},
       {true}},
      {"a second header is a damaged line", header() + a, {"a"}, {true}},
  };
  // The case's text goes into the failure message so that a mismatch names its rule.
  for (const Case& c : cases) {
    const taskfile::Parsed parsed = taskfile::parse(header() + c.body);
    QStringList names;
    QList<bool> enabled;
    for (const TaskRecord& t : parsed.tasks) {
      names.append(t.name);
      enabled.append(t.enabled);
    }
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(enabled, c.enabled) << c.what;
  }
  // Checks a whole record after trimming: " p " becomes "p", and a field holding only a tab
  // becomes empty.
  const taskfile::Parsed trimmed =
      taskfile::parse(header() + gb(QStringLiteral(" 关机 \n p \n 0\n\t\n 1:00:00 \n x \n True \r\n")));
  ASSERT_EQ(trimmed.tasks.size(), 1);
  EXPECT_EQ(trimmed.tasks[0], (TaskRecord{QStringLiteral("关机"),
                                          QStringLiteral("p"),
                                          QStringLiteral("0"),
                                          {},
                                          QStringLiteral("1:00:00"),
                                          QStringLiteral("x"),
                                          true}));
}

// With no header, parse reports hadHeader false and puts the default capture task first.
TEST(TaskFileFormatTest, OlderFileGetsTheCaptureTaskInFrontUnlessItStartsWithIt) {
  const TaskRecord capture = tasks::defaultCaptureTask();
  const QByteArray other = lineOf(task(QStringLiteral("a")));

  const taskfile::Parsed older = taskfile::parse(other);
  EXPECT_FALSE(older.hadHeader);
  EXPECT_EQ(older.tasks, (QList<TaskRecord>{capture, task(QStringLiteral("a"))}));

  // A headerless file whose first line already equals the default capture task is not given a
  // second copy.
  const taskfile::Parsed startsWithCapture = taskfile::parse(lineOf(capture) + other);
  EXPECT_FALSE(startsWithCapture.hadHeader);
  EXPECT_EQ(startsWithCapture.tasks, (QList<TaskRecord>{capture, task(QStringLiteral("a"))}));

  // The capture task switched on is another task: the default comes in front of it.
  TaskRecord enabledCapture = capture;
  enabledCapture.enabled = true;
  EXPECT_EQ(taskfile::parse(lineOf(enabledCapture)).tasks, (QList<TaskRecord>{capture, enabledCapture}));

  // empty is true only for zero bytes. A header alone is not empty but yields no tasks.
  EXPECT_TRUE(taskfile::parse({}).empty);
  EXPECT_FALSE(taskfile::parse(header()).empty);
  EXPECT_TRUE(taskfile::parse(header()).tasks.isEmpty());
}

// Garbage between whole lines never costs a good task, and what was read survives a rewrite unchanged.
TEST(TaskFileFormatTest, BinaryGarbageInTheMiddleLosesNoGoodTask) {
  // Six tasks, where even indices are enabled and odd ones disabled.
  QList<TaskRecord> good;
  QByteArray goodLines;
  for (int i = 0; i < 6; ++i) {
    good.append(task(QStringLiteral("任务%1").arg(i), i % 2 == 0));
    goodLines.append(lineOf(good.last()));
  }
  // A fixed seed of 17 makes all 300 rounds reproducible.
  QRandomGenerator random(17);
  for (int round = 0; round < 300; ++round) {
    // The noise is 1 to 399 bytes of any value, possibly including CR and LF. It can therefore
    // break into several lines, or even form a readable task. This is why the checks use contains
    // and an order filter rather than exact equality.
    QByteArray noise(int(random.bounded(1, 400)), Qt::Uninitialized);
    for (char& c : noise) c = char(random.bounded(256));
    // cut is the byte length of the first three lines, so the noise lands exactly on a line
    // boundary. The trailing CRLF keeps the noise from joining the fourth line.
    const qsizetype cut = lineOf(good[0]).size() + lineOf(good[1]).size() + lineOf(good[2]).size();
    const QByteArray file = header() + goodLines.left(cut) + noise + "\r\n" + goodLines.mid(cut);
    const taskfile::Parsed parsed = taskfile::parse(file);
    ASSERT_TRUE(parsed.hadHeader);
    for (const TaskRecord& t : good) ASSERT_TRUE(parsed.tasks.contains(t)) << round;
    // Good tasks keep their order, whatever the garbage made of itself in between.
    QList<TaskRecord> goodInOrder;
    for (const TaskRecord& t : parsed.tasks) {
      if (good.contains(t)) goodInOrder.append(t);
    }
    EXPECT_EQ(goodInOrder, good) << round;
    // Whatever the noise produced as tasks must come back the same after being written and read
    // again.
    const taskfile::Parsed again = taskfile::parse(taskfile::serialize(parsed.tasks));
    EXPECT_EQ(again.tasks, parsed.tasks) << round;
  }
}

// Each test gets its own temporary directory. load passes the monitor count and kNow on to
// taskfile::load.
class TaskFileLoadTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("TimerTask.dat")); }
  taskfile::Loaded load(int monitors = 1) const { return taskfile::load(path(), monitors, kNow); }
  static QStringList names(const taskfile::Loaded& loaded) {
    QStringList list;
    for (const TaskEntry& e : loaded.entries) list.append(e.record.name);
    return list;
  }
};

// The loop runs twice, first with no file and then with a zero-byte file. Both yield the three
// defaults, and both write exactly serialize of those records.
TEST_F(TaskFileLoadTest, MissingOrEmptyFileGetsTheThreeDefaultsAndIsWritten) {
  for (const bool empty : {false, true}) {
    QFile::remove(path());
    if (empty) writeAll(path(), {});
    const taskfile::Loaded loaded = load();
    EXPECT_TRUE(loaded.saved);
    EXPECT_EQ(names(loaded), (QStringList{"定时自动截图", "整点报时", "检查新版本"}));
    QList<TaskRecord> records;
    for (const TaskEntry& e : loaded.entries) records.append(e.record);
    EXPECT_EQ(readAll(path()), taskfile::serialize(records));
    // Read back, the same tasks with the general wording.
    const taskfile::Loaded again = load();
    EXPECT_FALSE(again.saved);
    ASSERT_EQ(again.entries.size(), 3);
    EXPECT_EQ(again.entries[1].description, QStringLiteral("每隔 1小时(周一,二,三,四,五,六,日 的 8:00:00-21:59:59)"));
    EXPECT_EQ(again.entries[2].record, records[2]);
  }
}

// The headerless file is saved once as header + capture + a. The second load returns the same
// names.
TEST_F(TaskFileLoadTest, OlderFileIsRewrittenWithTheHeaderOnce) {
  writeAll(path(), lineOf(task(QStringLiteral("a"))));
  const taskfile::Loaded loaded = load();
  EXPECT_TRUE(loaded.saved);
  EXPECT_EQ(names(loaded), (QStringList{"定时自动截图", "a"}));
  EXPECT_EQ(readAll(path()), header() + lineOf(tasks::defaultCaptureTask()) + lineOf(task(QStringLiteral("a"))));
  EXPECT_EQ(names(load()), (QStringList{"定时自动截图", "a"}));
}

// A file that has a header is never rewritten. Its garbage line is left out of the entries but
// stays in the file.
TEST_F(TaskFileLoadTest, CurrentFileIsLeftAsItIs) {
  const QByteArray bytes = header() + lineOf(task(QStringLiteral("a"))) + "garbage\r\n";
  writeAll(path(), bytes);
  const taskfile::Loaded loaded = load();
  EXPECT_FALSE(loaded.saved);
  EXPECT_EQ(names(loaded), QStringList{"a"});
  EXPECT_EQ(readAll(path()), bytes);
}

// Weekly code "1" with freqParams "6" reads as Sunday. With 2 monitors, whole-screen capture gets
// the all-monitors note, and a disabled task gets the 未启用 prefix.
TEST_F(TaskFileLoadTest, EntriesCarryDescriptionSummaryAndIcon) {
  const TaskRecord weekly{QStringLiteral("自动截图"),
                          QStringLiteral("0|99|3|0|1|1|0"),
                          QStringLiteral("1"),
                          QStringLiteral("6"),
                          QStringLiteral("8:00:00"),
                          QStringLiteral("周末"),
                          false};
  writeAll(path(), taskfile::serialize({weekly}));
  const taskfile::Loaded loaded = load(2);
  ASSERT_EQ(loaded.entries.size(), 1);
  EXPECT_EQ(loaded.entries[0].description, QStringLiteral("每个 周日 的 8:00:00"));
  EXPECT_EQ(loaded.entries[0].summary,
            QStringLiteral("【未启用】周末 - 每个 周日 的 8:00:00 执行自动截图[整个屏幕(全部显示器组成的一个屏幕)]"));
  EXPECT_EQ(tasks::iconIndex(loaded.entries[0].record.kind), 13);
}

// load applies no limit, so all 60 tasks come back. The limit lives only in canAddTask, which is
// given the current task count.
TEST_F(TaskFileLoadTest, MoreThanFiftyTasksLoadWhole) {
  QList<TaskRecord> many;
  for (int i = 0; i < 60; ++i) many.append(task(QString::number(i)));
  writeAll(path(), taskfile::serialize(many));
  EXPECT_EQ(load().entries.size(), 60);
  // The editor adds up to the 50th.
  EXPECT_TRUE(tasks::canAddTask(49));
  EXPECT_FALSE(tasks::canAddTask(50));
  EXPECT_FALSE(tasks::canAddTask(60));
}

// A directory at the file path sets unreadable. No defaults are created and nothing is saved, so
// the directory stays.
TEST_F(TaskFileLoadTest, UnreadableFileIsNeitherReplacedByDefaultsNorTouched) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TimerTask.dat")));  // unreadable even for root
  const taskfile::Loaded loaded = load();
  EXPECT_TRUE(loaded.unreadable);
  EXPECT_FALSE(loaded.saved);
  EXPECT_TRUE(loaded.entries.isEmpty());
  EXPECT_TRUE(QFileInfo(path()).isDir());
}

// A stale ".bak" beside a current file must not end up in the saved file, and save removes the
// companion.
TEST_F(TaskFileLoadTest, StaleCompanionNeverLeavesASecondHeader) {
  writeAll(path() + QStringLiteral(".bak"), header() + lineOf(task(QStringLiteral("stale"))));
  writeAll(path(), header() + lineOf(task(QStringLiteral("a"))));
  taskfile::Loaded loaded = load();
  ASSERT_TRUE(taskfile::save(path(), loaded.entries));
  EXPECT_EQ(readAll(path()), header() + lineOf(task(QStringLiteral("a"))));
  EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".bak")));
}

// With the main file missing, a complete ".bak" is used. chopped(3) removes "e\r\n", leaving "Tru"
// with no line end, and that companion is rejected as a whole.
TEST_F(TaskFileLoadTest, MissingFileRecoveredFromACompleteCompanion) {
  writeAll(path() + QStringLiteral(".bak"), header() + lineOf(task(QStringLiteral("kept"))));
  EXPECT_EQ(names(load()), QStringList{"kept"});
  // A cut-off companion is not trusted: the defaults come instead.
  QFile::remove(path());
  writeAll(path() + QStringLiteral(".bak"), header() + lineOf(task(QStringLiteral("cut"))).chopped(3));
  EXPECT_EQ(names(load()), (QStringList{"定时自动截图", "整点报时", "检查新版本"}));
}

// Seed 3 gives 500 noise bytes between tasks a and b. After a save and reload, the name list,
// including any tasks the noise formed, is unchanged.
TEST_F(TaskFileLoadTest, GarbageInTheMiddleLosesNothingOnTheNextSave) {
  QByteArray noise(500, Qt::Uninitialized);
  QRandomGenerator random(3);
  for (char& c : noise) c = char(random.bounded(256));
  writeAll(path(), header() + lineOf(task(QStringLiteral("a"))) + noise + "\r\n" + lineOf(task(QStringLiteral("b"))));
  const taskfile::Loaded loaded = load();
  QStringList loadedNames = names(loaded);
  EXPECT_TRUE(loadedNames.contains("a") && loadedNames.contains("b"));
  ASSERT_TRUE(taskfile::save(path(), loaded.entries));
  EXPECT_EQ(names(load()), loadedNames);
}

}  // namespace
}  // namespace pictoly::test
