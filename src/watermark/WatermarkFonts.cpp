/*
 * Picks the fonts for the watermark text and the classic date stamp. faceFont keeps a face that is
 * installed; otherwise it appends an installed Chinese family as a second choice. classicStampFont
 * stretches a black-weight sans face so its characters come out as wide as they are tall.
 */
#include "watermark/WatermarkFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace pictoly::watermark {
namespace {

// Serif ("song", "fang song", "kai") faces first look for a serif Chinese font.
bool asksForSerif(const QString& face) {
  // The test looks only for these characters anywhere in the face name.
  return face.contains(QStringLiteral("宋")) || face.contains(QStringLiteral("楷")) ||
         face.contains(QStringLiteral("明"));
}

QString chineseFallback(const QString& face) {
  static const char* const kSans[] = {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "Source Han Sans SC",
                                      "Droid Sans Fallback"};
  static const char* const kSerif[] = {"Noto Serif CJK SC", "AR PL UMing CN", "Source Han Serif SC"};
  // The serif list is tried only for such names; if none of it is installed, the sans list below
  // still gets its turn.
  if (asksForSerif(face)) {
    for (const char* name : kSerif)
      if (QFontDatabase::hasFamily(QString::fromLatin1(name))) return QString::fromLatin1(name);
  }
  for (const char* name : kSans)
    if (QFontDatabase::hasFamily(QString::fromLatin1(name))) return QString::fromLatin1(name);
  // Last resort: the first family listed for Simplified Chinese writing; an empty result makes
  // faceFont use the face alone.
  const QStringList any = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  return any.isEmpty() ? QString() : any.constFirst();
}

}  // namespace

QFont faceFont(const QString& face) {
  QFont font;
  // An empty face name skips the fallback search too.
  if (face.isEmpty() || QFontDatabase::hasFamily(face)) {
    font.setFamilies({face});
  } else {
    const QString fallback = chineseFallback(face);
    font.setFamilies(fallback.isEmpty() ? QStringList{face} : QStringList{face, fallback});
  }
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont classicStampFont(int pixels) {
  QFont font;
  font.setFamilies({QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setWeight(QFont::Black);
  // Widen the face until its average character is as wide as the em is high.
  const double natural = QFontMetricsF(font).averageCharWidth();
  // For 20 pixels and a natural average width of 10, stretch is 200, twice the width; a width of 0
  // leaves the stretch alone, and the bound keeps it in Qt's 1-4000 range.
  if (natural > 0) font.setStretch(qBound(1, qRound(100.0 * pixels / natural), 4000));
  return font;
}

}  // namespace pictoly::watermark
