/*
 * Supplies the insert menu's content. symbolGroups gives fixed character tables built once;
 * dateTimeItems formats one moment into date and time strings, and dateTimeInsertion adds a space
 * before them when the field already has text.
 */
#include "editor/TextInserts.h"

namespace pictoly::textinserts {

const std::array<SymbolGroup, 4>& symbolGroups() {
  // A function-local static is built on the first call, and every later call returns the same
  // array.
  static const std::array<SymbolGroup, 4> groups{{
      {QStringLiteral("数字编号(&S)"),
       QStringLiteral("①㈠⒈⒒⑴⑾Ⅰⅰ零拾②㈡⒉⒓⑵⑿Ⅱⅱ壹佰③㈢⒊⒔⑶⒀Ⅲⅲ贰仟④㈣⒋⒕⑷⒁Ⅳⅳ叁万⑤㈤⒌⒖⑸⒂Ⅴⅴ肆廿⑥㈥⒍⒗⑹⒃Ⅵⅵ伍卅⑦㈦⒎⒘⑺⒄Ⅶⅶ陆 "
                      "⑧㈧⒏⒙⑻⒅Ⅷⅷ柒 ⑨㈨⒐⒚⑼⒆Ⅸⅸ捌 ⑩㈩⒑⒛⑽⒇Ⅹⅹ玖 "),
       10},
      {QStringLiteral("常用符号(&F)"), QStringLiteral("、々‘〈『％¤。—’〉』‰♂·～“《〖№♀ˉ‖”》〗※°ˇ℃〔「【§′¨…〕」】￠″"),
       7},
      {QStringLiteral("数学运算符(&O)"), QStringLiteral("＋ˇ∝≡≠∩≯－＜∞≤∵∨⊕×＝√≥∴∧⊙÷＞∑∽∮∥⊥±％∏≈∫∠ ＾‰∈≌∪≮ "), 7},
      {QStringLiteral("图形符号(&G)"), QStringLiteral("█▎↑△◎★▉▏→▼●☆▊▓↓▽◢↖▋▔■◆◣↗▌▕□◇◤↘▍←▲○◥↙"), 6},
  }};
  return groups;
}

QStringList dateTimeItems(const QDateTime& now) {
  const QDate date = now.date();
  const QTime time = now.time();
  const QString y = QString::number(date.year());
  const QString m = QString::number(date.month());
  const QString d = QString::number(date.day());
  // Qt counts Monday as 1 and Sunday as 7.
  static const QString kWeekdays = QStringLiteral("一二三四五六日");
  const QString weekday = QStringLiteral("星期") + kWeekdays.at(date.dayOfWeek() - 1);
  const QString dotted = y + '.' + m + '.' + d;
  const QString spaced = y + ' ' + m + ' ' + d;
  const QString chinese = y + QStringLiteral("年") + m + QStringLiteral("月") + d + QStringLiteral("日");
  // The 12-hour form below keeps the last six characters (":mm:ss"), so the time has that shape.
  const QString clock = time.toString(QStringLiteral("H:mm:ss"));
  const QString tail = clock.right(6);
  QString twelve;
  // The 12-hour form: 13:05:09 becomes "PM 1:05:09", 0:30:00 becomes "AM 12:30:00", 9:00:00
  // becomes "AM 9:00:00", and noon becomes "PM 12:00:00".
  if (time.hour() > 12) {
    twelve = QStringLiteral("PM ") + QString::number(time.hour() - 12) + tail;
  } else if (time.hour() == 0) {
    twelve = QStringLiteral("AM 12") + tail;
  } else if (time.hour() < 12) {
    twelve = QStringLiteral("AM ") + clock;
  } else {
    twelve = QStringLiteral("PM ") + clock;
  }
  // The order is: dashes, 年月日, dots, spaces, the three weekday forms, the clock, and the 12-hour
  // time.
  return {y + '-' + m + '-' + d,   chinese, dotted, spaced, weekday + ' ' + dotted, weekday + ' ' + spaced,
          weekday + ' ' + chinese, clock,   twelve};
}

QString dateTimeInsertion(const QString& item, bool fieldEmpty) {
  // char + QString yields a new QString, so `item` itself is left unchanged.
  return fieldEmpty ? item : ' ' + item;
}

}  // namespace pictoly::textinserts
