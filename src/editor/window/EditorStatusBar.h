#pragma once

#include <QStatusBar>

class QLabel;

namespace pictoly {

// The editor's status bar: the document size, the pointer or frame position, the zoom.
class EditorStatusBar final : public QStatusBar {
  Q_OBJECT
 public:
  explicit EditorStatusBar(QWidget* parent = nullptr);

  // Changes a pane only when its text changes, so nothing flickers.
  void setPane(int pane, const QString& text);
  QString pane(int pane) const;

  static constexpr int kPaneCount = 3;

 private:
  QLabel* m_panes[kPaneCount] = {};
};

}  // namespace pictoly
