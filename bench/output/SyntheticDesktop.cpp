/*
 * Paints a synthetic desktop screenshot with QPainter: a gradient wallpaper, five windows with
 * drawn contents (noisy photo, spreadsheet, code, prose, chat) and a task bar. syntheticDesktop
 * lays the windows out in 3840x2160 coordinates scaled to the requested size. window() draws each
 * frame and title bar and returns the client rectangle, which the matching content painter then
 * fills. Windows are drawn in sequence, so each later one covers any earlier one it overlaps. The
 * photo's noise uses a fixed seed, so it repeats on every call.
 */
#include "SyntheticDesktop.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace pictoly::bench {
namespace {

// Every text element on the desktop uses this font family.
const QString kFace = QStringLiteral("WenQuanYi Zen Hei");

// Prose and chat pick lines from this list in turn by their line or bubble index.
const QStringList kProse = {
    QStringLiteral("屏幕截图工具可以捕捉整个屏幕、活动窗口或选定区域，并保存为 PNG、JPG 等格式。"),
    QStringLiteral("The quick brown fox jumps over the lazy dog. 1234567890 (){}[]<>"),
    QStringLiteral("定时任务助手会在每一个匹配的秒钟运行一次，错过的时间不会补做。"),
    QStringLiteral("Settings are written at once when changed; the in-memory value is what the run uses."),
    QStringLiteral("水印可以是图片、文字或日期，绘制在截图的九个位置之一，透明度可调。"),
    QStringLiteral("历史记录保存最近的截图文件路径，可以按日期筛选、搜索并用外部编辑器打开。"),
};

const QStringList kCode = {
    QStringLiteral("QByteArray encode(const QImage& image, Depth depth, int level) {"),
    QStringLiteral("  if (image.isNull()) return {};  // 空图像不写文件"),
    QStringLiteral("  const int bpp = depth == Depth::Rgba ? 4 : 3;"),
    QStringLiteral("  for (int y = 0; y < height; ++y) {"),
    QStringLiteral("    filterRow(cur, prev, rowLength, bpp, sub.data(), out + y * stride);"),
    QStringLiteral("  }"),
    QStringLiteral("  return compress(filtered, level);"),
    QStringLiteral("}"),
};

// A diagonal three-colour gradient, then a translucent radial glow centred at 80% across and 25%
// down, fading to alpha 0 at a radius of half the height.
void wallpaper(QPainter& p, QSize size) {
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor(28, 64, 120));
  sky.setColorAt(0.55, QColor(92, 140, 190));
  sky.setColorAt(1, QColor(230, 170, 120));
  p.fillRect(QRect(QPoint(0, 0), size), sky);
  QRadialGradient sun(size.width() * 0.8, size.height() * 0.25, size.height() * 0.5);
  sun.setColorAt(0, QColor(255, 240, 200, 160));
  sun.setColorAt(1, QColor(255, 240, 200, 0));
  p.fillRect(QRect(QPoint(0, 0), size), sun);
}

// Smooth shapes plus sensor noise: compresses like a photograph.
QImage photo(QSize size, quint32 seed) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const double u = double(x) / size.width();
      const double v = double(y) / size.height();
      // The sine-cosine product lies in -1..1, so hills stays within 0.25..0.75.
      const double hills = 0.5 + 0.25 * std::sin(u * 9 + std::sin(v * 5) * 2) * std::cos(v * 7 - u * 3);
      // bounded(13) gives 0..12, so the noise is -6..+6, the same for all three channels of a
      // pixel.
      const int noise = int(random.bounded(13)) - 6;
      // Scales a 0..1 base to 0..255, adds the noise and clamps; base 0.5 with noise -6 gives 127
      // - 6 = 121.
      auto channel = [&](double base) { return qBound(0, int(base * 255) + noise, 255); };
      row[x] = qRgb(channel(hills * 0.9 + v * 0.1), channel(hills * 0.7 + 0.2 * u), channel(0.3 + 0.4 * v * hills));
    }
  }
  return image;
}

QRect window(QPainter& p, QRect frame, const QString& title, QColor titleColour) {
  p.setPen(Qt::NoPen);
  // Eight rounded rectangles, each widened by i on every side and moved 4 px down, at alpha 6;
  // they overlap most near the frame, so the shadow is darkest there.
  for (int i = 8; i > 0; --i) {  // soft shadow
    p.setBrush(QColor(0, 0, 0, 6));
    p.drawRoundedRect(frame.adjusted(-i, -i + 4, i, i + 4), 8, 8);
  }
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(frame);
  const QRect bar(frame.left(), frame.top(), frame.width(), 36);
  p.fillRect(bar, titleColour);
  p.setPen(Qt::white);
  p.setFont(QFont(kFace, 11));
  // Leaves 120 px on the right of the bar for the three 40-px button glyphs.
  p.drawText(bar.adjusted(12, 0, -120, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
  for (int i = 0; i < 3; ++i) {
    // Buttons are placed from the right edge leftwards: i = 0 occupies the 40 px ending at the
    // bar's right edge.
    p.drawText(QRect(bar.right() - 40 * (i + 1), bar.top(), 40, bar.height()), Qt::AlignCenter,
               QStringList{QStringLiteral("✕"), QStringLiteral("□"), QStringLiteral("—")}[i]);
  }
  p.setPen(QColor(0, 84, 153));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  // The client area lies inside the 1-px border and below the 36-px bar: for a frame at (0,0)
  // sized 100x100 it is (1,36) to (98,98).
  return frame.adjusted(1, bar.height(), -1, -1);
}

void prose(QPainter& p, QRect area) {
  p.fillRect(area, Qt::white);
  int y = area.top() + 16;
  // Lines run until y comes within 24 px of the bottom; every ninth line, starting with the first,
  // is a 16-pt bold heading advancing 40 px, the rest are 11 pt advancing 26 px.
  for (int line = 0; y < area.bottom() - 24; ++line) {
    const bool heading = line % 9 == 0;
    QFont font(kFace, heading ? 16 : 11);
    font.setBold(heading);
    p.setFont(font);
    p.setPen(line % 7 == 3 ? QColor(0, 102, 204) : QColor(33, 33, 33));
    const QString text = kProse[size_t(line) % size_t(kProse.size())];
    p.drawText(QPoint(area.left() + 24, y + (heading ? 22 : 16)), text);
    y += heading ? 40 : 26;
  }
}

void code(QPainter& p, QRect area) {
  p.fillRect(area, QColor(30, 30, 30));
  // A darker 56-px gutter for the line numbers.
  p.fillRect(QRect(area.left(), area.top(), 56, area.height()), QColor(37, 37, 38));
  QFont font(kFace, 10);
  font.setStyleHint(QFont::Monospace);
  p.setFont(font);
  const QColor colours[] = {QColor(86, 156, 214),  QColor(206, 145, 120), QColor(181, 206, 168),
                            QColor(220, 220, 170), QColor(212, 212, 212), QColor(106, 153, 85)};
  int line = 0;
  // Lines are 21 px apart; colour cycles through six values and indent through 0, 16, 32 and 48
  // px.
  for (int y = area.top() + 20; y < area.bottom() - 8; y += 21, ++line) {
    p.setPen(QColor(133, 133, 133));
    p.drawText(QPoint(area.left() + 8, y), QString::number(line + 1));
    p.setPen(colours[line % 6]);
    p.drawText(QPoint(area.left() + 72 + (line % 4) * 16, y), kCode[size_t(line) % size_t(kCode.size())]);
  }
}

void spreadsheet(QPainter& p, QRect area) {
  // Cells at the right and bottom edges overrun the area, so drawing is clipped to it; restore
  // removes the clip before the later windows are drawn.
  p.save();
  p.setClipRect(area);
  p.fillRect(area, Qt::white);
  p.setFont(QFont(kFace, 10));
  const int cellW = 110, cellH = 26;
  for (int r = 0; r * cellH < area.height(); ++r) {
    for (int c = 0; c * cellW < area.width(); ++c) {
      const QRect cell(area.left() + c * cellW, area.top() + r * cellH, cellW, cellH);
      if (r == 0 || c == 0) p.fillRect(cell, QColor(240, 240, 240));
      p.setPen(QColor(218, 220, 224));
      p.drawRect(cell);
      p.setPen(r == 0 ? QColor(60, 60, 60) : QColor(20, 20, 20));
      QString text;
      // The top row shows column labels and the left column row numbers; the corner cell stays
      // empty.
      if (r == 0 && c > 0)
        text = QStringLiteral("第%1季度").arg(c);
      else if (c == 0 && r > 0)
        text = QString::number(r);
      else if (r > 0)
        text = QString::number((r * 7919 + c * 104729) % 100000 / 100.0, 'f', 2);
      p.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignVCenter | (c == 0 ? Qt::AlignCenter : Qt::AlignRight), text);
    }
  }
  p.restore();
}

void chat(QPainter& p, QRect area) {
  p.fillRect(area, QColor(237, 237, 237));
  p.setFont(QFont(kFace, 11));
  int y = area.top() + 20;
  // Bubbles are 60 px apart and stop 80 px above the bottom; odd ones sit on the right in green,
  // each with an avatar circle on its own side.
  for (int i = 0; y < area.bottom() - 80; ++i) {
    const bool mine = i % 2 == 1;
    const QString text = kProse[size_t(i) % size_t(kProse.size())].left(24);
    // Bubble width follows the text's width in the current font plus 28 px of padding.
    const int w = p.fontMetrics().horizontalAdvance(text) + 28;
    const QRect bubble(mine ? area.right() - w - 70 : area.left() + 70, y, w, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(mine ? QColor(149, 236, 105) : Qt::white);
    p.drawRoundedRect(bubble, 6, 6);
    p.setBrush(QColor(mine ? 90 : 200, 120, mine ? 200 : 90));
    p.drawEllipse(QRect(mine ? area.right() - 56 : area.left() + 14, y, 40, 40));
    p.setPen(QColor(25, 25, 25));
    p.drawText(bubble, Qt::AlignCenter, text);
    y += 60;
  }
}

void taskbar(QPainter& p, QSize size) {
  const QRect bar(0, size.height() - 56, size.width(), 56);
  p.fillRect(bar, QColor(32, 32, 36));
  // Twelve icons 64 px apart from x = 80, their hue advancing 37 degrees modulo 360, so icon 10
  // has hue 10.
  for (int i = 0; i < 12; ++i) {
    QLinearGradient icon(0, bar.top() + 10, 0, bar.top() + 46);
    icon.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 250));
    icon.setColorAt(1, QColor::fromHsv((i * 37) % 360, 220, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(icon);
    p.drawRoundedRect(QRect(80 + i * 64, bar.top() + 10, 36, 36), 8, 8);
  }
  p.setPen(Qt::white);
  p.setFont(QFont(kFace, 11));
  p.drawText(bar.adjusted(0, 0, -24, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("14:35  2026/03/08 星期日"));
}

}  // namespace

QImage syntheticDesktop(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  wallpaper(p, size);
  // Layout is in 4K coordinates; for a 1920x1080 image, sx = sy = 0.5 and at(2300, 120, 1300, 900)
  // becomes (1150, 60) sized 650x450.
  const double sx = size.width() / 3840.0, sy = size.height() / 2160.0;
  auto at = [&](int x, int y, int w, int h) { return QRect(int(x * sx), int(y * sy), int(w * sx), int(h * sy)); };

  const QRect photoArea =
      window(p, at(2300, 120, 1300, 900), QStringLiteral("照片查看器 - 风景.jpg"), QColor(45, 45, 48));
  // Seed 42 makes the photo's noise the same on every call.
  p.drawImage(photoArea.topLeft(), photo(photoArea.size(), 42));
  spreadsheet(p, window(p, at(1700, 1050, 1500, 900), QStringLiteral("季度报表.xlsx - 表格"), QColor(33, 115, 70)));
  code(p, window(p, at(1100, 300, 1400, 1000), QStringLiteral("PngWriter.cpp - 代码编辑器"), QColor(0, 122, 204)));
  prose(p, window(p, at(80, 80, 1300, 1500), QStringLiteral("使用说明 - 浏览器"), QColor(0, 120, 215)));
  chat(p, window(p, at(300, 1250, 1000, 780), QStringLiteral("聊天 - 项目组"), QColor(46, 46, 46)));
  taskbar(p, size);
  return image;
}

}  // namespace pictoly::bench
