#pragma once

#include "editor/tools/EditorTool.h"
#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolRegistry.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;

namespace pictoly {

// The 16 tool cursors and the tool button pictures, drawn here as crisp line art.

inline constexpr int kCursorSize = 32;  // logical pixels

// A cursor picture at `devicePixelRatio` (1 or 2), kCursorSize logical pixels square.
QPixmap toolCursorPixmap(ToolCursor cursor, qreal devicePixelRatio);
// Where the cursor points, in logical pixels.
QPoint toolCursorHotSpot(ToolCursor cursor);
// The pointer for a tool cursor, at the ratio of the primary screen; the system cross for SystemCross.
QCursor toolCursor(ToolCursor cursor);

// An icon at ratios 1 and 2 of `size` logical pixels, drawn by `paint` in logical pixels.
QIcon drawnIcon(QSize size, const std::function<void(QPainter&)>& paint);

// The icon of a tool button: the desktop theme's picture when it has one, otherwise ours.
QIcon toolIcon(ToolId tool);
const char* toolIconName(ToolId tool);

}  // namespace pictoly

namespace pictoly {

// The picture of one style choice on an option panel (a shape's fill, a line style, a brush shape, ...).
QIcon styleIcon(StyleChoice choice, int value);

}  // namespace pictoly
