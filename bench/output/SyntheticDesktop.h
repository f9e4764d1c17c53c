#pragma once

#include <QImage>
#include <QSize>

namespace pictoly::bench {

// A 4K-style desktop screenshot made in code: wallpaper, windows with Chinese and Latin text, a code editor,
// a spreadsheet, a photo, a task bar. Needs a QGuiApplication (fonts). Same picture on every call.
QImage syntheticDesktop(QSize size = QSize(3840, 2160));

}  // namespace pictoly::bench
