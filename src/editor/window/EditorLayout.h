#pragma once

#include <QRect>
#include <QSize>

namespace pictoly {

// Where the editor's parts go in its client area: the toolbar across the top, the drawing bar down the
// left, the status bar across the bottom, the canvas in the rest. A hidden bar takes no room.
struct EditorLayoutInput {
  QSize client;           // below the menu bar
  int toolbarHeight = 0;  // 0: hidden
  bool drawingBar = true;
  int statusHeight = 0;  // 0: hidden
};

struct EditorLayout {
  QRect toolbar;
  QRect drawingBar;
  QRect canvas;
  QRect statusBar;
};

inline constexpr int kDrawingBarWidth = 110;          // 1650 twips
inline constexpr int kCanvasGapRight = 3;             // 45 twips right of the drawing bar
inline constexpr int kCanvasGapBelow = 2;             // 30 twips below the toolbar
inline constexpr QSize kEditorMinimumSize{799, 570};  // 11985 x 8550 twips

EditorLayout layOutEditor(const EditorLayoutInput& input);

// A window size no smaller than the editor's minimum.
QSize editorWindowSize(QSize wanted);

}  // namespace pictoly
