/*
 * Owns one editor's stamp library, built from the settings and the application folder, and the
 * stamp panel made on request. Before the library changes stamps, the current tool's pending
 * object is committed. The categories are read once, at construction.
 */
#include "app/EditorStamps.h"

#include "core/FileDialogs.h"
#include "editor/stamps/StampLibrary.h"
#include "editor/stamps/StampPanel.h"
#include "editor/tools/EditorTool.h"

#include <QListWidget>

namespace pictoly {

EditorStamps::EditorStamps(Parts parts)
    : m_parts(std::move(parts)), m_library(std::make_unique<StampLibrary>(m_parts.settings, m_parts.appDir)) {
  // A stamp floating while another is chosen is merged as it is.
  m_library->setBeforeStampChange([this] {
    // Any current tool's pending object is committed, not only the stamp tool's; with no current
    // tool nothing happens.
    if (EditorTool* tool = m_parts.currentTool()) tool->commitPendingObject();
  });
  m_library->loadCategories();
}

EditorStamps::~EditorStamps() = default;

StampSource& EditorStamps::source() {
  return *m_library;
}

QWidget* EditorStamps::makePanel() {
  m_panel = new StampPanel(*m_library, [this](const QString& text, const QString& start) -> std::optional<QString> {
    // Without a folder dialog the panel's request gives no folder.
    if (!m_parts.dialogs) return std::nullopt;
    return m_parts.dialogs->askFolder(m_parts.dialogOwner ? m_parts.dialogOwner() : nullptr, text, start);
  });
  return m_panel;
}

void EditorStamps::toolChosen() {
  m_library->chooseFirstStamp();
  // Before makePanel has run there is no panel, and only the stamp is chosen.
  if (m_panel) m_panel->stampList()->setFocus();
}

}  // namespace pictoly
