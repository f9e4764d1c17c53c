#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace pictoly {

class BusyGate;
class PageBindings;
class NumberBox;
class SettingValues;

// The "常规" page: preview window and cursor, magnifiers and guide lines of the region selector, the
// fixed-region size, the flashing frames of control and web capture, cascaded menus with their
// background colour, and the range of a web capture. Every control writes its key the moment the user
// changes it and shows changes made elsewhere (tray, main menu).
class GeneralPage final : public QWidget {
  Q_OBJECT
 public:
  // The desktop's size in pixels: the limits of the fixed region.
  using DesktopSize = std::function<QSize()>;
  // Asks the user for a colour, starting from `current`; nothing when cancelled. The default is the
  // system colour chooser.
  using ChooseColour = std::function<std::optional<QColor>(QWidget* owner, const QColor& current)>;

  GeneralPage(SettingValues& settings, BusyGate& gate, DesktopSize desktopSize, ChooseColour chooseColour = {},
              QWidget* parent = nullptr);

  // Checks the fixed-region size against the desktop as it is now (the region selector opens, the
  // screen size changed) and writes gw / gh where they had to be corrected.
  void recheckFixedRegion();
  // ColorFlat: lets the user pick the background of cascaded-menu captures (CMBGColor).
  void chooseMenuBackground();

 private:
  QLayout* buildFixedRegionRow(QWidget* parent);
  QLayout* buildMenuRow(QWidget* parent);
  QLayout* buildWebRow(QWidget* parent);
  void showMenuBackground();

  SettingValues& m_settings;
  BusyGate& m_gate;
  DesktopSize m_desktopSize;
  ChooseColour m_chooseColour;
  PageBindings* m_bindings;
  NumberBox* m_width = nullptr;
  NumberBox* m_height = nullptr;
  QPushButton* m_swatch = nullptr;
  QComboBox* m_webStart = nullptr;
};

}  // namespace pictoly
