#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

// What the text dialog's insert menu "插入(&I)..." offers: four submenus of symbols and one of the
// current date and time.
namespace pictoly::textinserts {

// A submenu of single characters laid out in columns; a space is a disabled empty item.
struct SymbolGroup {
  QString title;
  QString characters;
  int columns;
};
const std::array<SymbolGroup, 4>& symbolGroups();

inline const QString kDateTimeTitle = QStringLiteral("日期时间(&D)");

// The nine date and time items for `now`: seven dates (year, month and day without leading zeros,
// some with the weekday), the time, the time in 12-hour form.
QStringList dateTimeItems(const QDateTime& now);

// What a date or time item puts into the text field: with a leading space unless the field is empty.
QString dateTimeInsertion(const QString& item, bool fieldEmpty);

}  // namespace pictoly::textinserts
