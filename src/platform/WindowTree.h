#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace pictoly {

// One window shown on the screen, as the window tree was read.
struct WindowInfo {
  quint32 id = 0;
  QRect rect;                     // outer rectangle (border included) in screen pixels
  QString wmClass;                // WM_CLASS as "instance.class"; empty when the window has none
  QString windowType;             // first _NET_WM_WINDOW_TYPE without its prefix ("POPUP_MENU"); empty for none
  bool overrideRedirect = false;  // popups the window manager leaves alone (menus, tooltips)
  bool client = false;            // carries WM_STATE: an application's top-level window
  int parent = -1;                // index in the snapshot; -1 for the root
  QList<int> children;            // indices, bottom to top
};

// The windows on the screen at one moment, kept in memory so that probe grids never ask the server
// per point. Only windows that show (mapped with all their ancestors, able to draw) are listed.
class WindowSnapshot {
 public:
  WindowSnapshot() = default;
  // `windows[0]` is the root; every parent comes before its children.
  explicit WindowSnapshot(QList<WindowInfo> windows);

  bool isEmpty() const { return m_windows.isEmpty(); }
  int size() const { return static_cast<int>(m_windows.size()); }
  const WindowInfo& at(int index) const { return m_windows.at(index); }

  // The deepest window under `point` in stacking order; the root where no other window is, -1 when
  // the point is off the root or the snapshot is empty.
  int deepestAt(QPoint point) const;
  // The window that a hit on `index` stands for: a window manager's decoration (title bar, border,
  // buttons) stands for the whole frame around the application's window; any other for itself.
  int targetOf(int index) const { return index < 0 ? -1 : m_target.at(index); }
  // targetOf(deepestAt(point)).
  int windowAt(QPoint point) const { return targetOf(deepestAt(point)); }
  // The index of the window `id`, -1 when it is not listed.
  int indexOf(quint32 id) const;

  // Every window in painting order (parents before children, lower siblings before higher ones),
  // each with the part of it that its ancestors let show and the window its hits stand for.
  struct Painted {
    int target = -1;
    QRect visible;
  };
  std::vector<Painted> paintOrder() const;

 private:
  void findFrames();

  QList<WindowInfo> m_windows;
  QList<int> m_target;
};

// The window system's tree of windows.
class WindowTree {
 public:
  virtual ~WindowTree() = default;
  // Reads the windows now showing; empty when nothing can be read.
  virtual WindowSnapshot snapshot() = 0;
  // Where the window `id` is now, in screen pixels: an empty rectangle when it exists but does not
  // show (unmapped, iconified); nothing when it no longer exists.
  virtual std::optional<QRect> rectOf(quint32 id) = 0;
};

}  // namespace pictoly
