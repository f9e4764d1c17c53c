#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The rules of the history list as pure functions.
namespace pictoly {

// Date filters of the history page.
enum HistoryFilter : int { kFilterAll = 0, kFilterToday = 1, kFilterPastWeek = 2, kFilterEarlier = 3 };

// Calendar days from the file's modification date to today. A file dated in the future (a clock that
// was set back after the capture) counts as today (0): it is recent, and would otherwise be missing
// from every filter but "全部".
int historyAgeInDays(const QDate& modified, const QDate& today);

// Filter 0 all; 1 days == 0; 2 1..7 days; 3 more than 7 days. Unknown filters accept nothing.
bool historyFilterAccepts(int filter, int ageInDays);

// A row added while the list is shown appears at once under "全部" and "今天" only (it is dated today).
bool historyFilterShowsNewEntry(int filter);

// Caption of the overlay over an empty list for the filter ("暂无..."); empty for unknown filters.
QString historyEmptyMessage(int filter);
// Caption of the overlay while the list is being filled.
QString historyLoadingMessage();
// Caption of the overlay before the first load.
QString historyInitialMessage();

// ".bmp"/".dib" 2, ".gif" 3, ".jpg"/".jpeg"/".jpe"/".jfif" 4, ".png" 5, ".tif"/".tiff" 6, else 0;
// compared in lower case on the extension of the file name.
int historyIconIndex(const QString& fileNameOrPath);

// "YYYY/MM/DD HH:NN:SS", 24-hour clock.
QString formatHistoryDate(const QDateTime& modified);

// The text after the last '/'.
QString historyFileName(const QString& path);

}  // namespace pictoly
