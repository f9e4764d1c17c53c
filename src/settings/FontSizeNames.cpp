/*
 * Keeps two tables, named Chinese sizes with their points and plain point numbers. choices lists
 * the names, minus 小初, then the numbers; fromText and text map between texts and points, checking
 * the names first.
 */
#include "settings/FontSizeNames.h"

#include <array>

namespace pictoly::fontsizes {
namespace {

struct SizeName {
  const char* name;
  double points;
};

// 小初 is understood and shown, though the list does not offer it.
constexpr std::array<SizeName, 16> kNames{{
    {"初号", 42},
    {"小初", 36},
    {"一号", 26},
    {"小一", 24},
    {"二号", 22},
    {"小二", 18},
    {"三号", 16},
    {"小三", 15},
    {"四号", 14},
    {"小四", 12},
    {"五号", 10.5},
    {"小五", 9},
    {"六号", 7.5},
    {"小六", 6.5},
    {"七号", 5.5},
    {"八号", 5},
}};

constexpr std::array<const char*, 21> kNumbers{"5",  "5.5", "6.5", "7.5", "8",  "9",  "10", "10.5", "11", "12", "14",
                                               "16", "18",  "20",  "22",  "24", "26", "28", "36",   "48", "72"};

}  // namespace

QStringList choices() {
  QStringList choices;
  for (const SizeName& size : kNames)
    if (qstrcmp(size.name, "小初") != 0) choices.append(QString::fromUtf8(size.name));
  for (const char* number : kNumbers) choices.append(QString::fromLatin1(number));
  return choices;
}

std::optional<double> fromText(const QString& text, double maxPoints) {
  for (const SizeName& size : kNames)
    if (text == QString::fromUtf8(size.name)) return size.points;
  bool ok = false;
  const double points = text.trimmed().toDouble(&ok);
  // !(points > 0) also rejects NaN; example: "100" with maxPoints 72 gives 72.
  if (!ok || !(points > 0)) return std::nullopt;
  return qMin(points, maxPoints);
}

QString text(double points) {
  for (const SizeName& size : kNames)
    if (size.points == points) return QString::fromUtf8(size.name);
  return QString::number(points);
}

}  // namespace pictoly::fontsizes
