#pragma once

#include "platform/WindowTree.h"

#include <memory>

namespace pictoly {

// The window tree of the X server Qt is connected to. A snapshot costs one round trip per level of
// the tree: all questions about the windows of a level are sent before the first answer is read.
class X11WindowTree final : public WindowTree {
 public:
  // Nothing when the application does not run on X11.
  static std::unique_ptr<X11WindowTree> create();
  ~X11WindowTree() override;

  WindowSnapshot snapshot() override;
  std::optional<QRect> rectOf(quint32 id) override;

 private:
  struct Impl;
  explicit X11WindowTree(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace pictoly
