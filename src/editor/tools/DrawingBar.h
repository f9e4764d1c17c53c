#pragma once

#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolRegistry.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace pictoly {

class NumberBox;

// The drawing bar on the left of the editor: the 15 tool buttons, the two colour swatches with the
// default and swap buttons, and the option panel of the current tool. It shows and changes the tool
// options; which tool is current is the editor's (toolChosen, setCurrentTool).
class DrawingBar final : public QWidget {
  Q_OBJECT
 public:
  // Asks the user for a colour starting at the given one; nothing when cancelled.
  using ColorPicker = std::function<std::optional<QColor>(QColor)>;

  DrawingBar(ToolOptions& options, ColorPicker pickColor, QWidget* parent = nullptr);

  // Checks the tool's button and shows its option panel (none for the pan, eyedropper, highlighter
  // and fill tools).
  void setCurrentTool(ToolId tool);
  ToolId currentTool() const { return m_current; }

  QToolButton* toolButton(ToolId tool) const { return m_toolButtons.at(static_cast<size_t>(tool)); }
  NumberBox* widthBox(WidthBox box) const { return m_widthBoxes.at(static_cast<size_t>(box)); }
  // The option panel shown now; nullptr for a tool without one.
  QWidget* currentPanel() const;
  // The stamp tool's options (the stamp library's panel), which the bar then owns.
  void setStampPanel(QWidget* options);

 signals:
  // A tool button was clicked with the left button.
  void toolChosen(pictoly::ToolId tool);

 private:
  void buildToolButtons();
  void buildSwatches();
  void buildPanels();
  QWidget* panel(ToolId tool, const std::function<void(QWidget*, QVBoxLayout*)>& fill);
  void addWidthBox(QWidget* panel, QVBoxLayout* layout, WidthBox box, const QString& label);
  void addStyleChoices(QVBoxLayout* layout, StyleChoice choice, const QStringList& toolTips);
  void pickSwatchColor(bool foreground);
  void showColors();
  void showWidthState();

  ToolOptions& m_options;
  ColorPicker m_pickColor;
  ToolId m_current = ToolId::Select;
  std::array<QToolButton*, kToolCount> m_toolButtons{};
  std::array<QToolButton*, 2> m_swatches{};
  std::array<NumberBox*, kWidthBoxCount> m_widthBoxes{};
  std::array<QWidget*, kToolCount> m_panels{};
  QStackedWidget* m_panelStack = nullptr;
  QWidget* m_noPanel = nullptr;
};

}  // namespace pictoly
