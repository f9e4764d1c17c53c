#pragma once

#include "editor/tools/EditorTool.h"
#include "editor/tools/ToolCanvas.h"

#include <QPainter>
#include <vector>

namespace pictoly::test {

// The document as a drawing tool sees it, in memory: commits replace pixels and are counted as undo
// states; repaints, scrolling and the tooltip are recorded.
class MemoryToolCanvas final : public ToolCanvas {
 public:
  explicit MemoryToolCanvas(QImage image = {}) : m_image(std::move(image)) {}

  void setImage(QImage image) { m_image = std::move(image); }
  const QImage& image() const override { return m_image; }
  void commit(const QRect& area, const QImage& patch) override {
    if (!area.isEmpty()) {
      QPainter painter(&m_image);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(area.topLeft(), patch);
    }
    commitAreas.push_back(area);
  }
  void update(const QRect& area) override { repainted |= area; }
  void scrollBy(QPoint delta) override { scrolls.push_back(delta); }
  void setToolTip(const QString& text) override { toolTip = text; }
  void setSelection(const std::optional<SelectionFrame>& frame) override { m_selection = frame; }
  std::optional<SelectionFrame> selection() const override { return m_selection; }
  void showSelectionMenu() override { ++menus; }

  int commits() const { return static_cast<int>(commitAreas.size()); }
  // What the view shows: the image with the tool's live preview over it.
  QImage shown(const EditorTool& tool) const {
    QImage view = m_image.copy();
    QPainter painter(&view);
    tool.paintPreview(painter, view.rect());
    return view;
  }

  std::vector<QRect> commitAreas;
  QRect repainted;
  std::vector<QPoint> scrolls;
  QString toolTip;
  int menus = 0;

 private:
  QImage m_image;
  std::optional<SelectionFrame> m_selection;
};

}  // namespace pictoly::test
