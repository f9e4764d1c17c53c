#include "app/EditorStamps.h"

#include "core/FileDialogs.h"
#include "editor/stamps/StampLibrary.h"
#include "editor/stamps/StampPanel.h"
#include "editor/tools/StampTool.h"

#include <QListWidget>

namespace pictoly {

namespace {

StampTool* floatingStampOf(EditorTool* tool) {
  auto* stamp = dynamic_cast<StampTool*>(tool);
  return stamp && stamp->hasFloatingStamp() ? stamp : nullptr;
}

}  // namespace

EditorStamps::EditorStamps(Parts parts)
    : m_parts(std::move(parts)), m_library(std::make_unique<StampLibrary>(m_parts.settings, m_parts.appDir)) {
  // A stamp floating while another is chosen is merged as it is.
  m_library->setBeforeStampChange([this] { commitPendingObject(); });
  m_library->loadCategories();
}

EditorStamps::~EditorStamps() = default;

StampSource& EditorStamps::source() {
  return *m_library;
}

QWidget* EditorStamps::makePanel() {
  m_panel = new StampPanel(*m_library, [this](const QString& text, const QString& start) -> std::optional<QString> {
    if (!m_parts.dialogs) return std::nullopt;
    return m_parts.dialogs->askFolder(m_parts.dialogOwner ? m_parts.dialogOwner() : nullptr, text, start);
  });
  return m_panel;
}

void EditorStamps::toolChosen() {
  m_library->chooseFirstStamp();
  if (m_panel) m_panel->stampList()->setFocus();
}

bool EditorStamps::hasPendingObject() const {
  return floatingStampOf(m_parts.currentTool()) != nullptr;
}

void EditorStamps::commitPendingObject() {
  if (StampTool* stamp = floatingStampOf(m_parts.currentTool())) stamp->finishStamp();
}

}  // namespace pictoly
