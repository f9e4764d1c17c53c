/*
 * Keeps the one table of tools, indexed by ToolId. Each entry pairs a tool's ToolInfo with a
 * factory that builds that tool from a ToolContext. toolInfo reads the table, and makeTool first
 * fills in a default random source and then calls the entry's factory.
 */
#include "editor/tools/ToolRegistry.h"

#include "editor/tools/BrushTool.h"
#include "editor/tools/EraserTool.h"
#include "editor/tools/EyedropperTool.h"
#include "editor/tools/FillTool.h"
#include "editor/tools/HighlightTool.h"
#include "editor/tools/PanTool.h"
#include "editor/tools/SelectTool.h"
#include "editor/tools/ShapeTool.h"
#include "editor/tools/SprayTool.h"
#include "editor/tools/StampTool.h"
#include "editor/tools/StraightLineTool.h"
#include "editor/tools/TextTool.h"

#include <QRandomGenerator>
#include <array>

namespace pictoly {

namespace {

// One instantiation per tool type, so each table entry can hold a plain function pointer.
template <typename Tool>
std::unique_ptr<EditorTool> make(ToolContext& context) {
  return std::make_unique<Tool>(context);
}

struct Entry {
  ToolInfo info;
  std::unique_ptr<EditorTool> (*make)(ToolContext&);
};

const std::array<Entry, kToolCount>& entries() {
  // Built once, on the first call, as a function-local static. Lookups cast ToolId to the row
  // index, so the rows must stay in ToolId's order; the fourth entry's third string is empty, as
  // are those of three more tools.
  static const std::array<Entry, kToolCount> table{{
      {{"PanTool", QStringLiteral("移位工具"), {}}, &make<PanTool>},
      {{"SelectTool", QStringLiteral("选区工具"), QStringLiteral("属性-选区工具")}, &make<SelectTool>},
      {{"EraserTool", QStringLiteral("橡皮工具"), QStringLiteral("属性-橡皮工具")}, &make<EraserTool>},
      {{"LineTool", QStringLiteral("直线工具"), QStringLiteral("属性-直线工具")}, &make<LineTool>},
      {{"BrushTool", QStringLiteral("画笔工具"), QStringLiteral("属性-画笔工具")}, &make<BrushTool>},
      {{"RoundRectTool", QStringLiteral("圆角矩形工具"), QStringLiteral("属性-圆角矩形工具")}, &make<RoundRectTool>},
      {{"EyedropperTool", QStringLiteral("吸管工具"), {}}, &make<EyedropperTool>},
      {{"RectTool", QStringLiteral("矩形工具"), QStringLiteral("属性-矩形工具")}, &make<RectTool>},
      {{"OvalTool", QStringLiteral("椭圆工具"), QStringLiteral("属性-椭圆工具")}, &make<OvalTool>},
      {{"HighlightTool", QStringLiteral("加亮工具"), {}}, &make<HighlightTool>},
      {{"FillTool", QStringLiteral("填充工具"), {}}, &make<FillTool>},
      {{"SprayTool", QStringLiteral("喷枪工具"), QStringLiteral("属性-喷枪工具")}, &make<SprayTool>},
      {{"TextTool", QStringLiteral("文字工具"), QStringLiteral("属性-文字工具")}, &make<TextTool>},
      {{"ArrowTool", QStringLiteral("箭头工具"), QStringLiteral("属性-箭头工具")}, &make<ArrowTool>},
      {{"StampTool", QStringLiteral("印章工具"), QStringLiteral("属性-印章工具")}, &make<StampTool>},
  }};
  return table;
}

}  // namespace

const ToolInfo& toolInfo(ToolId tool) {
  return entries().at(static_cast<size_t>(tool)).info;
}

std::unique_ptr<EditorTool> makeTool(ToolId tool, ToolContext& context) {
  // Writes into the caller's context, so the default generator, returning doubles in [0, 1), stays
  // for every later tool made with that context; a random source already set is kept.
  if (!context.random) context.random = [] { return QRandomGenerator::global()->generateDouble(); };
  // at() throws std::out_of_range for an id outside the table.
  return entries().at(static_cast<size_t>(tool)).make(context);
}

}  // namespace pictoly
