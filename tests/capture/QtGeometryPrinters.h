#pragma once

#include <QPoint>
#include <QRect>
#include <ostream>

// Readable geometry in test failure messages (found by argument-dependent lookup).
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "QPoint(" << p.x() << ", " << p.y() << ")";
}
