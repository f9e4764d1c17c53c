// Draws the built-in stamps into the folder given on the command line, one subfolder per category:
// arrows, marks, numbered circles and red seals. Run at build time, so the repository holds only
// this drawing code.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

const QColor kRed(0xD3, 0x2F, 0x2F);
const QColor kGreen(0x2E, 0x9D, 0x3F);
const QColor kBlue(0x1E, 0x6F, 0xD9);
const QColor kOrange(0xF5, 0x8F, 0x00);

// Several families are listed, so the text is drawn with the first one installed. A pixel size
// keeps the stamps the same whatever the screen resolution.
QFont cjkFont(double pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                    QStringLiteral("Droid Sans Fallback"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(qRound(pixelSize));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Paints on a transparent premultiplied canvas and writes it as non-premultiplied PNG. It returns
// false and prints the path when writing fails.
bool save(const QString& folder, const QString& name, QSize size, const std::function<void(QPainter&)>& draw) {
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    draw(painter);
  }
  // Creates the category subfolder and any missing parent. Its result goes unchecked, so a failure
  // shows up when the file is written.
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(name);
  if (picture.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// A thick arrow pointing right in a 64 x 64 square, turned by `degrees` about the centre.
void arrow(QPainter& painter, double degrees, const QColor& color) {
  // The path is drawn around the origin, so one shape serves every direction. It spans -26 to 28
  // across and -19 to 19 high, inside the 64-pixel square.
  painter.translate(32, 32);
  painter.rotate(degrees);
  QPainterPath path;
  path.moveTo(-26, -7);
  path.lineTo(6, -7);
  path.lineTo(6, -19);
  path.lineTo(28, 0);
  path.lineTo(6, 19);
  path.lineTo(6, 7);
  path.lineTo(-26, 7);
  path.closeSubpath();
  // A darker outline of the same colour edges the fill.
  painter.setPen(QPen(color.darker(140), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(color);
  painter.drawPath(path);
}

void tick(QPainter& painter) {
  QPainterPath path;
  path.moveTo(10, 34);
  path.lineTo(26, 50);
  path.lineTo(54, 14);
  painter.setPen(QPen(kGreen, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

void cross(QPainter& painter) {
  painter.setPen(QPen(kRed, 9, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(14, 14), QPointF(50, 50));
  painter.drawLine(QPointF(50, 14), QPointF(14, 50));
}

// A filled disc with a white sign or number centred on it.
void disc(QPainter& painter, QSizeF size, const QColor& color, const QString& text, double textSize) {
  // The box is inset 1.5 pixels, so the 2-pixel pen, centred on the edge, stays inside the
  // picture.
  const QRectF box(1.5, 1.5, size.width() - 3, size.height() - 3);
  painter.setPen(QPen(color.darker(130), 2));
  painter.setBrush(color);
  painter.drawEllipse(box);
  painter.setPen(Qt::white);
  painter.setFont(cjkFont(textSize, true));
  painter.drawText(box, Qt::AlignCenter, text);
}

void star(QPainter& painter) {
  QPainterPath path;
  // Ten points 36 degrees apart, starting at the top (-90 degrees), alternate between an outer
  // radius of 29 and an inner one of 12. This gives a five-pointed star centred one pixel below
  // the middle.
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? 29 : 12;
    const double angle = qDegreesToRadians(-90 + i * 36.0);
    const QPointF point(32 + radius * std::cos(angle), 33 + radius * std::sin(angle));
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  painter.setPen(QPen(kOrange.darker(130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xFF, 0xC1, 0x07));
  painter.drawPath(path);
}

// A red rubber seal: the words in a double-ruled rounded frame, slightly turned as a hand sets it.
void seal(QPainter& painter, QSize size, const QString& words) {
  // Moving the origin to the centre first makes the rotation turn the seal about its middle.
  painter.translate(size.width() / 2.0, size.height() / 2.0);
  painter.rotate(-8);
  const QFont font = cjkFont(30, true);
  // The frame is sized from the words' measured width, so longer words get a wider frame.
  const double textWidth = QFontMetricsF(font).horizontalAdvance(words);
  // 18 pixels of margin on each side of the text, 54 pixels high, centred on the origin.
  const QRectF outer(-textWidth / 2 - 18, -27, textWidth + 36, 54);
  QColor ink = kRed;
  // The ink is slightly translucent.
  ink.setAlpha(235);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ink, 4));
  painter.drawRoundedRect(outer, 8, 8);
  painter.setPen(QPen(ink, 1.5));
  // The thin inner rule runs 6 pixels inside the thick outer one.
  painter.drawRoundedRect(outer.adjusted(6, 6, -6, -6), 4, 4);
  painter.setPen(ink);
  painter.setFont(font);
  painter.drawText(outer, Qt::AlignCenter, words);
}

}  // namespace

int main(int argc, char** argv) {
  // No display is needed: the pictures are drawn in memory.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Exit code 2 for wrong usage, 1 for a picture that could not be written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <Stamps folder>\n", argv[0]);
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  bool ok = true;

  const QString arrows = root.filePath(QStringLiteral("箭头"));
  const struct {
    const char* name;
    double degrees;
  } directions[] = {{"right", 0},       {"down", 90},       {"left", 180},    {"up", 270},
                    {"down-right", 45}, {"down-left", 135}, {"up-left", 225}, {"up-right", 315}};
  // The count runs across both colours, so the red arrows are numbered 01-08 and the blue ones
  // 09-16.
  int number = 0;
  for (const auto& [suffix, color] : {std::pair{"", kRed}, std::pair{"-blue", kBlue}}) {
    for (const auto& direction : directions) {
      // Example: the first blue arrow becomes "09-right-blue.png". The results are ANDed, so one
      // failure still lets the rest be drawn but makes the exit code 1.
      ok &= save(arrows,
                 QStringLiteral("%1-%2%3.png")
                     .arg(++number, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(direction.name), QLatin1String(suffix)),
                 QSize(64, 64), [&](QPainter& p) { arrow(p, direction.degrees, color); });
    }
  }

  const QString marks = root.filePath(QStringLiteral("标记"));
  ok &= save(marks, QStringLiteral("1-tick.png"), QSize(64, 64), tick);
  ok &= save(marks, QStringLiteral("2-cross.png"), QSize(64, 64), cross);
  ok &= save(marks, QStringLiteral("3-question.png"), QSize(64, 64),
             [](QPainter& p) { disc(p, QSizeF(64, 64), kBlue, QStringLiteral("?"), 40); });
  ok &= save(marks, QStringLiteral("4-exclamation.png"), QSize(64, 64),
             [](QPainter& p) { disc(p, QSizeF(64, 64), kOrange, QStringLiteral("!"), 40); });
  ok &= save(marks, QStringLiteral("5-star.png"), QSize(64, 64), star);

  const QString numbers = root.filePath(QStringLiteral("序号"));
  // Numbers 01 to 20 on 40-pixel discs. Two-digit numbers get a smaller font so they fit.
  for (int n = 1; n <= 20; ++n) {
    ok &= save(numbers, QStringLiteral("%1.png").arg(n, 2, 10, QLatin1Char('0')), QSize(40, 40),
               [n](QPainter& p) { disc(p, QSizeF(40, 40), kRed, QString::number(n), n < 10 ? 24 : 20); });
  }

  const QString seals = root.filePath(QStringLiteral("印章"));
  const char* words[] = {"已审核", "重要", "机密", "已完成", "通过", "草稿", "作废", "加急"};
  int index = 0;
  for (const char* text : words) {
    const QString chinese = QString::fromUtf8(text);
    // The width grows with the word's length: three characters give 60 + 96 = 156 pixels.
    const int width = 60 + 32 * int(chinese.size());
    // Seal files are numbered 1 to 8 without padding. The lambda captures by reference, which
    // works because save calls it before returning.
    ok &= save(seals, QStringLiteral("%1.png").arg(++index), QSize(width, 90),
               [&](QPainter& p) { seal(p, QSize(width, 90), chinese); });
  }
  return ok ? 0 : 1;
}
