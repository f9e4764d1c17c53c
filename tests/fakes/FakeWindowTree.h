#pragma once

#include "platform/WindowTree.h"

#include <QHash>

namespace pictoly {

// A window tree in memory: a root covering `screen` and the windows added to it. rectOf() answers
// from `current` when the window is there (moved, hidden), else from the added windows.
class FakeWindowTree final : public WindowTree {
 public:
  explicit FakeWindowTree(QRect screen = QRect(0, 0, 1920, 1080)) {
    windows.append({1, screen, {}, {}, false, false, -1, {}});
  }

  // Adds a window above its existing siblings; returns its index.
  int add(int parent, quint32 id, QRect rect, const QString& wmClass = {}, const QString& type = {},
          bool overrideRedirect = false, bool client = false) {
    windows.append({id, rect, wmClass, type, overrideRedirect, client, parent, {}});
    const int index = static_cast<int>(windows.size()) - 1;
    windows[parent].children.append(index);
    return index;
  }

  WindowSnapshot snapshot() override {
    ++snapshots;
    return WindowSnapshot(windows);
  }

  std::optional<QRect> rectOf(quint32 id) override {
    if (current.contains(id)) return current.value(id);
    for (const WindowInfo& w : windows)
      if (w.id == id) return w.rect;
    return std::nullopt;
  }

  QList<WindowInfo> windows;
  QHash<quint32, std::optional<QRect>> current;
  int snapshots = 0;
};

}  // namespace pictoly
