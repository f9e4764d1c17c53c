#pragma once

#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolRegistry.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ManualTimerSource.h"
#include "support/MemoryToolCanvas.h"

#include <QTemporaryDir>
#include <random>

namespace pictoly::test {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;

// Settings in a fresh folder, the tool options over them, an in-memory document, hand-moved timers and
// a seeded random source: everything a tool needs.
struct ToolWorld {
  ToolWorld() : ToolWorld(blank(QSize(64, 48))) {}
  explicit ToolWorld(QImage image) : canvas(std::move(image)) { settings.loadAtStartup(); }

  static QImage blank(QSize size, QRgb color = kWhite) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
  }

  std::unique_ptr<EditorTool> tool(ToolId id) { return makeTool(id, context); }

  // Press, move through `path`, release at its last point.
  static void stroke(EditorTool& tool, std::initializer_list<QPoint> path, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint* point = path.begin();
    tool.press(*point, button);
    for (++point; point != path.end(); ++point) tool.move(*point);
    tool.release(*(path.end() - 1), button);
  }

  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
  ToolOptions options{settings};
  MemoryToolCanvas canvas;
  ManualTimerSource timers;
  std::mt19937 engine{20261214};
  ToolContext context{canvas, options, timers,
                      [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }};
};

// How many pixels of `image` (within `area`) have `color`.
inline int countPixels(const QImage& image, QRgb color, const QRect& area = {}) {
  const QRect within = area.isNull() ? image.rect() : area & image.rect();
  int count = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
  return count;
}

}  // namespace pictoly::test
