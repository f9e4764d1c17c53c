#pragma once

#include "capture/ObjectCapture.h"

namespace pictoly {

class ScreenSource;
class SettingValues;
class WindowTree;

// Control and menu captures over the window tree: the windows are read at the moment of the
// capture, the pointer and the monitors from the screen, CatchCM and CMBGColor from the settings.
class TreeObjectCapture final : public ObjectCapture {
 public:
  TreeObjectCapture(WindowTree& tree, ScreenSource& screen, const SettingValues& settings);

  std::optional<MenuShot> captureMenu(const QImage& primaryGrab) override;
  std::optional<QRect> controlRect(quintptr handle) override;

 private:
  WindowTree& m_tree;
  ScreenSource& m_screen;
  const SettingValues& m_settings;
};

}  // namespace pictoly
