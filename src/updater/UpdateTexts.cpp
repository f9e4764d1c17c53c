/*
 * Formats the download window's figures: a byte count in KB or MB, seconds as minutes and seconds,
 * and the speed line built from both.
 */
#include "updater/UpdateTexts.h"

#include <cmath>

namespace pictoly::updatetext {

namespace {
constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * 1024;

// Halves to even, as the figures always were.
double roundHalfEven(double value) {
  // Under the default round-to-nearest rounding mode, nearbyint sends halves to the even
  // neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  return std::nearbyint(value);
}
}  // namespace

QString size(qint64 bytes) {
  // The switch to MB is decided on the raw byte count, so 1048575 bytes rounds to "1024 KB".
  if (bytes < kMegabyte) {
    return QString::number(static_cast<qint64>(roundHalfEven(static_cast<double>(bytes) / kKilobyte))) +
           QStringLiteral(" KB");
  }
  const double hundredths = roundHalfEven(static_cast<double>(bytes) * 100.0 / kMegabyte);
  QString text = QString::number(hundredths / 100.0, 'f', 2);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text + QStringLiteral(" MB");
}

QString duration(qint64 seconds) {
  if (seconds < 60) return QString::number(seconds) + QStringLiteral(" 秒");
  QString text = QString::number(seconds / 60) + QStringLiteral(" 分");
  if (seconds % 60 != 0) text += u' ' + QString::number(seconds % 60) + QStringLiteral(" 秒");
  return text;
}

QString speedLine(qint64 received, qint64 total, qint64 elapsedSeconds) {
  // Example: 2048000 bytes after 4 s is 512000 B/s, shown as "500 KB/S"; the remaining time is the
  // bytes still to come divided by that speed, rounded the same way.
  const double seconds = static_cast<double>(elapsedSeconds > 0 ? elapsedSeconds : 1);
  const auto speed = static_cast<qint64>(roundHalfEven(static_cast<double>(received) / seconds));
  // Nothing arrived yet: no speed to divide the rest by.
  const QString remaining =
      speed > 0 ? duration(static_cast<qint64>(roundHalfEven(static_cast<double>(total - received) / speed)))
                : QStringLiteral("计算中");
  return QStringLiteral("下载速度：") + size(speed) + QStringLiteral("/S  (") + size(received) + u'/' + size(total) +
         QStringLiteral(")   剩余：") + remaining;
}

QString withLineBreaks(const QString& text) {
  QString result = text;
  return result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

}  // namespace pictoly::updatetext
