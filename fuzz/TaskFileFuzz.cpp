// Feeds arbitrary bytes to the TimerTask.dat reader and checks what a rewrite must keep.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/Gb18030.h"
#include "tasks/TaskFile.h"
#include "tasks/TaskSchedule.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictoly;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const taskfile::Parsed parsed = taskfile::parse(bytes);

  const QDateTime now(QDate(2026, 12, 14), QTime(9, 0, 0));
  for (const TaskRecord& task : parsed.tasks) {
    // Only the name may hold a line break (written as "|"); no other field can break its line.
    for (const QString& field : {task.kind, task.params, task.freqCode, task.freqParams, task.time}) {
      check(!field.contains(u'\r') && !field.contains(u'\n'));
    }
    // The derived texts and the due rule take whatever a damaged line holds.
    const TaskEntry entry = tasks::entryFor(task, 2);
    check(!entry.summary.isEmpty());
    (void)tasks::matchesSchedule(task, now);
  }

  // A rewrite has the header and reads back to the same tasks.
  const QByteArray rewritten = taskfile::serialize(parsed.tasks);
  check(taskfile::isComplete(rewritten));
  const taskfile::Parsed again = taskfile::parse(rewritten);
  check(again.hadHeader && again.tasks == parsed.tasks);

  // Whatever came before, a whole line after it is read intact.
  const TaskRecord known{QStringLiteral("关机"),     {},  QStringLiteral("0"), {}, QStringLiteral("23:00:00"),
                         QStringLiteral("已知任务"), true};
  const QList<TaskRecord> tail = taskfile::parse(bytes + "\r\n" + taskfile::serialize({known})).tasks;
  check(!tail.isEmpty() && tail.last() == known);
  return 0;
}
