#pragma once

#include "actions/ActionId.h"

#include <QList>
#include <QWidget>

class QMenu;
class QToolButton;

namespace pictoly {

class ActionRegistry;
struct EditorMenus;

// The editor's standard toolbar: its buttons in groups, the buttons of one group overlapping by a
// pixel and the groups 3 pixels apart. A button runs its registry command (or drops down its menu)
// and is enabled with it. With text labels each button shows its short caption under the icon.
class EditorToolBar final : public QWidget {
  Q_OBJECT
 public:
  EditorToolBar(ActionRegistry& actions, const EditorMenus& menus, QWidget* parent = nullptr);

  // File mode offers Open and Save in the places of Finish and Cancel.
  void setFileMode(bool fileMode);
  void setTextLabels(bool on);
  bool textLabels() const { return m_textLabels; }
  // The finish button's tooltip names the output a finish sends to.
  void setFinishTip(const QString& text);

  QToolButton* button(const QString& objectName) const;
  // The shown buttons from left to right.
  QList<QToolButton*> shownButtons() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kHeightWithLabels = 52;     // 780 twips
  static constexpr int kHeightWithoutLabels = 37;  // 555 twips
  static constexpr int kGroupGap = 3;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Entry {
    QToolButton* button = nullptr;
    QString tag;  // the caption with text labels
    int group = 0;
  };
  QToolButton* addButton(int group, const QString& name, const QString& tag, const QIcon& icon);
  void addMenuButton(int group, const QString& name, const QString& tag, QMenu* menu, const QIcon& icon);
  QSize buttonSize(const Entry& entry) const;
  void relayout();

  QList<Entry> m_entries;
  QMenu* m_contextMenu = nullptr;
  bool m_textLabels = true;
  bool m_fileMode = false;
};

}  // namespace pictoly
