/*
 * Picks the dialog's position by trying alignments against the canvas area and scoring each by how
 * much of the text box it would hide. place turns an alignment into a coordinate on one axis, and
 * cover gives the hidden area.
 */
#include "editor/TextDialogPlace.h"

#include <QList>

namespace pictoly {

namespace {

enum class Along { Start, End, Middle };

int place(Along along, int areaStart, int areaLength, int length) {
  switch (along) {
    case Along::Start:
      return areaStart;
    case Along::End:
      return areaStart + areaLength - length;
    case Along::Middle:
      break;
  }
  // Centring divides by 2 with truncation. A dialog longer than the area gets a start before the
  // area's start.
  return areaStart + (areaLength - length) / 2;
}

qint64 cover(const QRect& a, const QRect& b) {
  const QRect both = a & b;
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

}  // namespace

QPoint textDialogPlace(QSize dialog, const QRect& canvasArea, const QRect& textBox) {
  const bool narrower = dialog.width() < canvasArea.width();
  const bool lower = dialog.height() < canvasArea.height();
  // (horizontal, vertical) in the order they are tried.
  QList<std::pair<Along, Along>> candidates;
  if (narrower && lower) {
    for (const Along x : {Along::End, Along::Start, Along::Middle})
      for (const Along y : {Along::Start, Along::End, Along::Middle}) candidates.append({x, y});
  } else if (lower) {
    for (const Along y : {Along::Start, Along::End, Along::Middle}) candidates.append({Along::Middle, y});
  } else if (narrower) {
    for (const Along x : {Along::End, Along::Start, Along::Middle}) candidates.append({x, Along::Middle});
  } else {
    candidates.append({Along::Middle, Along::Middle});
  }
  QPoint best;
  qint64 least = -1;
  for (const auto& [x, y] : candidates) {
    const QPoint at(place(x, canvasArea.left(), canvasArea.width(), dialog.width()),
                    place(y, canvasArea.top(), canvasArea.height(), dialog.height()));
    const qint64 covered = cover(QRect(at, dialog), textBox);
    // The −1 sentinel makes the first candidate always accepted. `<=` lets later candidates win
    // ties, and every list ends with (Middle, Middle), so when no position touches the text box
    // the dialog is centred.
    if (least < 0 || covered <= least) {
      least = covered;
      best = at;
    }
  }
  return best;
}

}  // namespace pictoly
