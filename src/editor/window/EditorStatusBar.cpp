/*
 * Sets up three sunken, left-aligned panes with minimum widths of 130, 160 and 60 pixels. Only the
 * middle pane stretches. Writes go through setPane, which ignores an index outside 0 to 2 and
 * leaves a pane alone when its text is the same.
 */
#include "editor/window/EditorStatusBar.h"

#include <QLabel>

namespace pictoly {

EditorStatusBar::EditorStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("EditorStatusBar"));
  setSizeGripEnabled(true);
  const int minimumWidths[kPaneCount] = {130, 160, 60};
  for (int i = 0; i < kPaneCount; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Pane%1").arg(i));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(minimumWidths[i]);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The position pane takes the room that is left.
    addWidget(label, i == 1 ? 1 : 0);
    m_panes[i] = label;
  }
  // The zoom pane starts at 100% before any view reports its zoom.
  setPane(2, QStringLiteral("100%"));
}

void EditorStatusBar::setPane(int pane, const QString& text) {
  if (pane < 0 || pane >= kPaneCount) return;
  if (m_panes[pane]->text() != text) m_panes[pane]->setText(text);
}

QString EditorStatusBar::pane(int pane) const {
  // An index out of range reads as an empty string.
  return pane >= 0 && pane < kPaneCount ? m_panes[pane]->text() : QString();
}

}  // namespace pictoly
