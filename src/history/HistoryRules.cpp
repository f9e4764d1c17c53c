/*
 * Holds the history page's pure rules: a file's age in days, which date filters accept that age,
 * the overlay captions per filter, the file-type icon index from an extension, and date and
 * file-name formatting. None of these functions keeps state.
 */
#include "history/HistoryRules.h"

#include <algorithm>

namespace pictoly {

int historyAgeInDays(const QDate& modified, const QDate& today) {
  // Dates in the future count as age 0 rather than negative.
  return static_cast<int>(std::max<qint64>(0, modified.daysTo(today)));
}

bool historyFilterAccepts(int filter, int ageInDays) {
  switch (filter) {
    case kFilterAll:
      return true;
    case kFilterToday:
      return ageInDays == 0;
    case kFilterPastWeek:
      // Age 7 still counts as the past week, while age 8 counts as earlier.
      return ageInDays >= 1 && ageInDays <= 7;
    case kFilterEarlier:
      return ageInDays > 7;
    default:
      return false;
  }
}

bool historyFilterShowsNewEntry(int filter) {
  // A new entry is 0 days old, so only the filters that accept age 0 show it.
  return filter == kFilterAll || filter == kFilterToday;
}

QString historyEmptyMessage(int filter) {
  switch (filter) {
    case kFilterAll:
      return QStringLiteral("暂无任何时间的捕捉历史");
    case kFilterToday:
      return QStringLiteral("暂无今天的捕捉历史");
    case kFilterPastWeek:
      return QStringLiteral("暂无过去7天的捕捉历史");
    case kFilterEarlier:
      return QStringLiteral("暂无更早时间的捕捉历史");
    default:
      return {};
  }
}

QString historyLoadingMessage() {
  return QStringLiteral("正在加载捕捉历史，请稍候...");
}

QString historyInitialMessage() {
  return QStringLiteral("无捕捉历史(历史截图文件列表为空)");
}

int historyIconIndex(const QString& fileNameOrPath) {
  const qsizetype slash = fileNameOrPath.lastIndexOf(u'/');
  const qsizetype dot = fileNameOrPath.lastIndexOf(u'.');
  // A dot before the last slash belongs to a folder. For example, "a.b/file" gives 0, while
  // "a/.png" gives 5.
  if (dot < 0 || dot < slash) return 0;
  const QStringView ext = QStringView(fileNameOrPath).mid(dot + 1);
  struct Kind {
    QStringView ext;
    int icon;
  };
  static constexpr Kind kKinds[] = {
      {u"bmp", 2}, {u"dib", 2},  {u"gif", 3}, {u"jpg", 4}, {u"jpeg", 4},
      {u"jpe", 4}, {u"jfif", 4}, {u"png", 5}, {u"tif", 6}, {u"tiff", 6},
  };
  for (const Kind& kind : kKinds) {
    // Extensions match case-insensitively, so "JPEG" gives 4.
    if (ext.compare(kind.ext, Qt::CaseInsensitive) == 0) return kind.icon;
  }
  return 0;
}

QString formatHistoryDate(const QDateTime& modified) {
  return modified.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString historyFileName(const QString& path) {
  // Without a slash, lastIndexOf gives -1 and the whole string is returned.
  return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace pictoly
