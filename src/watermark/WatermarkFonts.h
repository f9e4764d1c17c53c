#pragma once

#include <QFont>
#include <QString>

namespace pictoly::watermark {

// A font of the named face. A face that is not installed (the Chinese system faces "黑体", "宋体" ...)
// falls back to an installed Chinese font for every character, Latin ones included, so a line keeps
// one look. Needs a QGuiApplication.
QFont faceFont(const QString& face);

// The classic stamp's font: the default face with em height and average character width both
// `pixels`, at the heaviest weight.
QFont classicStampFont(int pixels);

}  // namespace pictoly::watermark
