#pragma once

#include "editor/window/EditorKeys.h"
#include "editor/window/EditorMenus.h"

#include <QWidget>
#include <functional>

class QMenuBar;

namespace pictoly {

class ActionRegistry;
class EditorStatusBar;
class EditorToolBar;
class SettingValues;

// The editor window: menu bar, toolbar, drawing bar, canvas and status bar, laid out by the view
// settings, which it follows whoever changes them. Keys reach the window before any of its controls:
// commands go to the registry, scroll keys to the view (scrollKey). What the canvas and the drawing
// bar show is theirs; the window only places them.
class BigFrm final : public QWidget {
  Q_OBJECT
 public:
  BigFrm(SettingValues& settings, ActionRegistry& actions, QWidget* parent = nullptr);
  ~BigFrm() override;

  void setCanvas(QWidget* canvas);
  void setDrawingBar(QWidget* drawingBar);
  // What the keys depend on; without it the keys act as in capture preview with nothing selected.
  void setKeyContext(std::function<EditorKeyContext()> context);
  void setFileMode(bool fileMode);

  EditorToolBar& toolbar() const { return *m_toolbar; }
  EditorStatusBar& statusBar() const { return *m_status; }
  const EditorMenus& menus() const { return m_menus; }
  QRect canvasArea() const;

 signals:
  void scrollKey(ScrollKey key);
  void zoomKey(bool in);
  // Dropped on the window or any control on it: local files in order, or else a text.
  void filesDropped(const QStringList& paths);
  void textDropped(const QString& text);
  // The window is closing, by its close button, Esc or a command.
  void closing();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool handleKey(QKeyEvent* event);
  void showViewSettings();
  void relayout();

  SettingValues& m_settings;
  ActionRegistry& m_actions;
  QMenuBar* m_menuBar = nullptr;
  EditorMenus m_menus;
  EditorToolBar* m_toolbar = nullptr;
  EditorStatusBar* m_status = nullptr;
  QWidget* m_canvas = nullptr;
  QWidget* m_drawingBar = nullptr;
  std::function<EditorKeyContext()> m_keyContext;
  bool m_fileMode = false;
};

}  // namespace pictoly
