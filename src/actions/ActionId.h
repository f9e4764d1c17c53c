#pragma once

#include "core/SnapMode.h"

#include <cstddef>

namespace pictoly {

// The program's commands, each one QAction in the ActionRegistry wherever it is offered: the main
// window's menus and buttons, the tray menu, the global hotkeys.
enum class ActionId {
  Capture,  // in the current mode
  RepeatCapture,
  CaptureWholeScreen,  // the hotkeys that capture in a mode of their own
  CaptureActiveWindow,
  CaptureRegion,
  CaptureFixedRegion,
  OpenImage,
  OpenCaptureFolder,
  SkinSettings,
  MinimiseToTray,
  ShowHideMainWindow,  // the tray icon's single click
  Exit,
  SnapModeFirst,  // the capture modes, SnapMode 0 to 6
  SnapModeLast = SnapModeFirst + 6,
  WithMouse,
  OutputFirst,  // the outputs, OutMode 0 to 4
  OutputLast = OutputFirst + 4,
  WithPreview,
  CaptureOnDoubleClick,  // the tray's capture and storage options
  DelayBeforeCapture,
  HideWhileCapturing,
  SoundAfterCapture,
  Watermark,
  AskFileName,
  NamingFirst,  // the naming rules, ImgMM 0 and 1
  NamingLast = NamingFirst + 1,
  FormatFirst,  // the file formats, SaveType 1 to 5
  FormatLast = FormatFirst + 4,
  Help,
  UpdateCheck,
  About,
  // The editor's commands: its menus, toolbar and keys.
  EditorOpen,
  EditorSave,  // back to the document's own file (file mode)
  EditorSaveAs,
  EditorCopyToClipboard,
  EditorSendToPaint,
  EditorPageSetup,
  EditorPrint,
  EditorFinish,
  EditorCancel,
  Undo,
  Redo,
  CutSelection,
  CopySelection,
  Paste,
  PasteFromFile,
  ClearSelection,
  Crop,
  SelectAll,
  Border,
  Restore,
  ScaleFirst,  // 400, 300, 200, 75, 50 and 33 %
  ScaleLast = ScaleFirst + 5,
  ResizeImage,
  CanvasSize,
  MirrorHorizontal,
  MirrorVertical,
  Rotate180,
  RotateClockwise,
  RotateCounterClockwise,
  RotateFree,
  Decolour,
  Invert,
  EraseImage,
  Mosaic,
  Effects,
  WallpaperFirst,  // the wallpaper styles 0, 1, 2, 6, 10 and 22
  WallpaperLast = WallpaperFirst + 5,
  WallpaperRevert,
  ExternalEditorSettings,
  ExternalEditorFolder,
  SkinManager,
  ViewToolbar,  // the editor's view toggles
  ViewTextLabels,
  ViewDrawingBar,
  ViewStatusBar,
  ViewGrid,
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(ActionId::ViewGrid) + 1;

// Where a command was chosen: from the tray menu some commands wait for it to close first.
enum class ActionPlace { MainWindow, Tray };

inline constexpr ActionId snapModeAction(SnapMode mode) {
  return static_cast<ActionId>(static_cast<int>(ActionId::SnapModeFirst) + snapModeValue(mode));
}
inline constexpr ActionId outputAction(int output) {
  return static_cast<ActionId>(static_cast<int>(ActionId::OutputFirst) + output);
}
inline constexpr ActionId namingAction(int rule) {
  return static_cast<ActionId>(static_cast<int>(ActionId::NamingFirst) + rule);
}
// `index` 0 to 5 is 400, 300, 200, 75, 50 and 33 %.
inline constexpr ActionId scaleAction(int index) {
  return static_cast<ActionId>(static_cast<int>(ActionId::ScaleFirst) + index);
}
// `index` 0 to 5 is the wallpaper style 0, 1, 2, 6, 10 and 22.
inline constexpr ActionId wallpaperAction(int index) {
  return static_cast<ActionId>(static_cast<int>(ActionId::WallpaperFirst) + index);
}
// `index` 0 to 4 is SaveType 1 to 5.
inline constexpr ActionId formatAction(int index) {
  return static_cast<ActionId>(static_cast<int>(ActionId::FormatFirst) + index);
}

}  // namespace pictoly
