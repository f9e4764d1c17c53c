#include "platform/WindowTree.h"

namespace pictoly {

WindowSnapshot::WindowSnapshot(QList<WindowInfo> windows) : m_windows(std::move(windows)) {
  findFrames();
}

void WindowSnapshot::findFrames() {
  m_target.resize(m_windows.size());
  for (int i = 0; i < m_windows.size(); ++i) m_target[i] = i;
  if (m_windows.isEmpty()) return;

  // A reparenting window manager puts each application window (the client, with WM_STATE) into a
  // frame, a child of the root whose other descendants are the decorations.
  for (const int frame : m_windows.first().children) {
    if (m_windows.at(frame).client) continue;
    int client = -1;
    QList<int> stack{frame};
    QList<int> descendants;
    while (!stack.isEmpty()) {
      const int w = stack.takeLast();
      if (w != frame) descendants.append(w);
      if (m_windows.at(w).client && client < 0) {
        client = w;
        continue;  // the application's own windows are not decorations
      }
      stack.append(m_windows.at(w).children);
    }
    if (client < 0) continue;
    for (const int d : descendants)
      if (d != client) m_target[d] = frame;
  }
}

int WindowSnapshot::deepestAt(QPoint point) const {
  if (m_windows.isEmpty() || !m_windows.first().rect.contains(point)) return -1;
  int found = 0;
  for (bool deeper = true; deeper;) {
    deeper = false;
    const QList<int>& children = m_windows.at(found).children;
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
      if (m_windows.at(*it).rect.contains(point)) {
        found = *it;
        deeper = true;
        break;
      }
    }
  }
  return found;
}

int WindowSnapshot::indexOf(quint32 id) const {
  for (int i = 0; i < m_windows.size(); ++i)
    if (m_windows.at(i).id == id) return i;
  return -1;
}

std::vector<WindowSnapshot::Painted> WindowSnapshot::paintOrder() const {
  std::vector<Painted> order;
  if (m_windows.isEmpty()) return order;
  order.reserve(static_cast<size_t>(m_windows.size()));
  // Depth first, children bottom to top: a later entry covers the earlier ones it overlaps.
  std::vector<std::pair<int, QRect>> stack{{0, m_windows.first().rect}};
  while (!stack.empty()) {
    const auto [index, clip] = stack.back();
    stack.pop_back();
    const QRect visible = m_windows.at(index).rect & clip;
    if (visible.isEmpty()) continue;
    order.push_back({m_target.at(index), visible});
    const QList<int>& children = m_windows.at(index).children;
    for (auto it = children.crbegin(); it != children.crend(); ++it) stack.emplace_back(*it, visible);
  }
  return order;
}

}  // namespace pictoly
