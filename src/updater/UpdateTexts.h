#pragma once

#include <QString>

namespace pictoly::updatetext {

// A byte count as the download window shows it: whole KB below 1024 KB, else MB with up to two
// decimals (1536 -> "2 KB", 1572864 -> "1.5 MB"). Halves round to even.
QString size(qint64 bytes);
// Seconds as "50 秒", "2 分 50 秒" or "2 分".
QString duration(qint64 seconds);
// The speed line after `elapsedSeconds` (0 counts as 1) with `received` of `total` bytes:
// "下载速度：<size>/S  (<received>/<total>)   剩余：<time>".
QString speedLine(qint64 received, qint64 total, qint64 elapsedSeconds);
// A server text where the two characters backslash and n stand for a line break (CR LF).
QString withLineBreaks(const QString& text);

}  // namespace pictoly::updatetext
