/*
 * Answers the pipeline's menu and control questions from the window tree, read at the moment of
 * each call. The primary screen and the clipping box come from a freshly built monitor table.
 */
#include "capture/TreeObjectCapture.h"

#include "capture/MenuComposer.h"
#include "capture/MonitorTable.h"
#include "platform/WindowTree.h"
#include "settings/SettingValues.h"

namespace pictoly {
namespace {

// CMBGColor is stored as 0x00BBGGRR.
QColor menuBackground(const SettingValues& settings) {
  const quint32 bgr = quint32(settings.intValue(keys::CMBGColor));
  // Red is the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
  return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

}  // namespace

TreeObjectCapture::TreeObjectCapture(WindowTree& tree, ScreenSource& screen, const SettingValues& settings)
    : m_tree(tree), m_screen(screen), m_settings(settings) {}

std::optional<MenuShot> TreeObjectCapture::captureMenu(const QImage& primaryGrab) {
  MenuCaptureRequest request;
  request.pointer = m_screen.pointerPosition();
  request.screen = MonitorTable(m_screen.monitors()).primaryRect();
  request.cascaded = m_settings.boolValue(keys::CatchCM);
  request.background = menuBackground(m_settings);
  return composeMenuCapture(m_tree.snapshot(), primaryGrab, request);
}

std::optional<QRect> TreeObjectCapture::controlRect(quintptr handle) {
  const std::optional<QRect> now = m_tree.rectOf(quint32(handle));
  if (!now) return std::nullopt;
  if (now->isEmpty()) return QRect();
  // A window wholly off the screen comes back with a width or height below 1, which QRect reports
  // as empty.
  return MonitorTable(m_screen.monitors()).clipToScreen(*now);
}

}  // namespace pictoly
