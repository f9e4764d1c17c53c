/*
 * Builds the drawing bar in a fixed order, each step appending to the bar's vertical layout: tool
 * buttons, then swatches, then the stack of option panels. It keeps the widgets and ToolOptions in
 * step both ways: user edits go straight to the options' setters, and the options' change signals
 * update the swatches, width boxes and checked style buttons. Widgets are found again through the
 * arrays filled while building, and style buttons through their object names. The current tool
 * changes only through setCurrentTool, which a tool button's click also triggers before emitting
 * toolChosen.
 */
#include "editor/tools/DrawingBar.h"

#include "editor/tools/BgrColor.h"
#include "editor/tools/ToolPictures.h"
#include "widgets/NumberBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pictoly {

namespace {

// A colour swatch: opens the colour dialog with either button.
class SwatchButton final : public QToolButton {
 public:
  // The callback is kept and runs on a left click through clicked, and on a right release through
  // mouseReleaseEvent.
  SwatchButton(std::function<void()> onClick, QWidget* parent) : QToolButton(parent), m_onClick(std::move(onClick)) {
    setIconSize(QSize(30, 18));
    connect(this, &QToolButton::clicked, this, [this] { m_onClick(); });
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QToolButton::mouseReleaseEvent(event);
    // A button reacts to the left button only, so the right button is handled here. The base
    // handler runs first to keep the button's own state. A right release outside the button does
    // nothing.
    if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) m_onClick();
  }

 private:
  std::function<void()> m_onClick;
};

QIcon swatchIcon(const QColor& color) {
  // The 30 by 18 size matches the icon size the swatches set.
  QPixmap pixmap(30, 18);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  // The rect is shrunk by one at the right and bottom because a one-pixel outline extends one
  // pixel past the width and height. This keeps the whole border inside the pixmap.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

// The object name of a style choice's button: its key and value, "SLSIdx_2".
QString styleButtonName(StyleChoice choice, int value) {
  // Keys are looked up by the StyleChoice value, so this order decides each choice's key. at()
  // throws on an index past the ten.
  static constexpr std::array<const char*, 10> keys{"GSIdx",  "RSIdx",  "OSIdx", "RRSIdx", "BSIdx",
                                                    "SLSIdx", "ALSIdx", "ASIdx", "SSIdx",  "TSIdx"};
  return QStringLiteral("%1_%2").arg(QLatin1StringView(keys.at(static_cast<size_t>(choice)))).arg(value);
}

// Appends the shape's name to each of three fixed style texts, giving one tooltip per shape style
// value.
QStringList shapeStyles(const QString& shape) {
  return {QStringLiteral("有边框空心") + shape, QStringLiteral("有边框实心") + shape,
          QStringLiteral("无边框实心") + shape};
}

// Built once and shared by the line and arrow panels.
const QStringList& lineStyles() {
  static const QStringList styles{QStringLiteral("实线"), QStringLiteral("虚线"), QStringLiteral("点虚线"),
                                  QStringLiteral("点划线")};
  return styles;
}

}  // namespace

// The build calls must precede the connections and the first show calls, which use the swatches,
// width boxes and style buttons they create.
DrawingBar::DrawingBar(ToolOptions& options, ColorPicker pickColor, QWidget* parent)
    : QWidget(parent), m_options(options), m_pickColor(std::move(pickColor)) {
  setObjectName(QStringLiteral("DrawingBar"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  buildToolButtons();
  buildSwatches();
  buildPanels();
  layout->addStretch(1);
  connect(&m_options, &ToolOptions::colorsChanged, this, &DrawingBar::showColors);
  // A width change from anywhere sets the matching box.
  connect(&m_options, &ToolOptions::widthChanged, this,
          [this](WidthBox box) { widthBox(box)->setValue(m_options.width(box)); });
  connect(&m_options, &ToolOptions::styleChanged, this, [this](StyleChoice choice) {
    // The button is found by the name addStyleChoices gave it. A value without a button leaves the
    // checks unchanged.
    if (auto* button = findChild<QToolButton*>(styleButtonName(choice, m_options.style(choice))))
      button->setChecked(true);
    // Every style change refreshes the line and arrow boxes, whose editable state showWidthState
    // reads from the options.
    showWidthState();
  });
  // The signals report only later changes, so the current options are shown once here. Starting at
  // Select checks its button and shows its panel.
  showColors();
  showWidthState();
  setCurrentTool(ToolId::Select);
}

void DrawingBar::buildToolButtons() {
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  // Tool i gets button i, id i in the exclusive group and grid cell (i/2, i%2), two tools per row.
  // Tool 5, for example, sits in row 2, column 1.
  for (int i = 0; i < kToolCount; ++i) {
    const auto tool = static_cast<ToolId>(i);
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("FlatBtn%1").arg(i));
    button->setToolTip(toolInfo(tool).toolTip);
    button->setIcon(toolIcon(tool));
    button->setIconSize(QSize(20, 20));
    button->setCheckable(true);
    button->setAutoRaise(true);
    group->addButton(button, i);
    // A click shows the tool here and tells the editor. setCurrentTool called on its own emits
    // nothing.
    connect(button, &QToolButton::clicked, this, [this, tool] {
      setCurrentTool(tool);
      emit toolChosen(tool);
    });
    grid->addWidget(button, i / 2, i % 2);
    // Stored by tool so toolButton and setCurrentTool can find the button.
    m_toolButtons.at(static_cast<size_t>(i)) = button;
  }
  // The cast relies on the constructor having given the bar a QVBoxLayout before this runs.
  static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void DrawingBar::buildSwatches() {
  auto* row = new QGridLayout;
  row->setSpacing(2);
  // The foreground swatch takes cell (0,0) and the background cell (1,1). The swap and default
  // buttons fill (0,1) and (1,0), so the swatches sit diagonally.
  for (const bool foreground : {true, false}) {
    auto* swatch = new SwatchButton([this, foreground] { pickSwatchColor(foreground); }, this);
    swatch->setObjectName(foreground ? QStringLiteral("ColorFlat0") : QStringLiteral("ColorFlat1"));
    m_swatches.at(foreground ? 0 : 1) = swatch;
    row->addWidget(swatch, foreground ? 0 : 1, foreground ? 0 : 1);
  }
  auto* defaults = new QToolButton(this);
  defaults->setObjectName(QStringLiteral("Color_Default"));
  defaults->setToolTip(QStringLiteral("使前景颜色黑和背景颜色白"));
  defaults->setText(QStringLiteral("默认"));
  // Both buttons change the options directly. The swatches are redrawn by showColors, which the
  // constructor connects to colorsChanged.
  connect(defaults, &QToolButton::clicked, &m_options, &ToolOptions::setDefaultColors);
  auto* swap = new QToolButton(this);
  swap->setObjectName(QStringLiteral("Color_Exchange"));
  swap->setToolTip(QStringLiteral("交换前景背景颜色"));
  swap->setText(QStringLiteral("⇆"));
  connect(swap, &QToolButton::clicked, &m_options, &ToolOptions::swapColors);
  row->addWidget(defaults, 1, 0);
  row->addWidget(swap, 0, 1);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Creates a titled page, lets `fill` add its controls, closes it with a stretch and records it by
// tool. Tools never passed here keep a null entry and show the empty page.
QWidget* DrawingBar::panel(ToolId tool, const std::function<void(QWidget*, QVBoxLayout*)>& fill) {
  auto* page = new QWidget(m_panelStack);
  page->setObjectName(QStringLiteral("fp%1").arg(static_cast<int>(tool)));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* title = new QLabel(toolInfo(tool).panelTitle, page);
  title->setObjectName(QStringLiteral("PanelTitle"));
  layout->addWidget(title);
  fill(page, layout);
  // The stretch must stay the last item, because setStampPanel removes the stamp page's last item.
  layout->addStretch(1);
  m_panelStack->addWidget(page);
  m_panels.at(static_cast<size_t>(tool)) = page;
  return page;
}

void DrawingBar::addWidthBox(QWidget* page, QVBoxLayout* layout, WidthBox box, const QString& label) {
  const auto index = static_cast<int>(box);
  const WidthLimits limits = widthLimits(box);
  // The high limit is a callable that returns the value captured here.
  auto* number = new NumberBox({.fieldName = "",
                                .barName = "",
                                .low = limits.low,
                                .high = [high = limits.high] { return high; },
                                .maxLength = 3,
                                .correction = NumberBox::Correction::SelectCorrected,
                                .fieldWidth = 36},
                               page);
  // The names carry the box's index, so box 3's field and bar are BW3 and VBW3.
  number->field()->setObjectName(QStringLiteral("BW%1").arg(index));
  number->bar()->setObjectName(QStringLiteral("VBW%1").arg(index));
  // Starts at the stored width. Later changes arrive through widthChanged.
  number->setValue(m_options.width(box));
  // A width set with the bar is selected, so that typing replaces it.
  connect(number->bar(), &QScrollBar::valueChanged, number->field(), &QLineEdit::selectAll);
  // The edited value goes to the options, whose widthChanged signal then sets the box again.
  connect(number, &NumberBox::valueEdited, this, [this, box](int value) { m_options.setWidth(box, value); });
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(label, page));
  row->addWidget(number->field());
  row->addWidget(number->bar());
  row->addStretch(1);
  layout->addLayout(row);
  // Stored by index for widthBox and showWidthState. A box never added stays null.
  m_widthBoxes.at(static_cast<size_t>(index)) = number;
}

void DrawingBar::addStyleChoices(QVBoxLayout* layout, StyleChoice choice, const QStringList& toolTips) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  // The group's parent is the panel's layout, so it lives as long as that layout. The buttons get
  // their parent when the row joins the page's layout.
  auto* group = new QButtonGroup(layout);
  // Button values start at the choice's lowest value. For example, a low of 0 and three tooltips
  // give values 0, 1 and 2.
  const int first = styleRange(choice).low;
  for (int i = 0; i < toolTips.size(); ++i) {
    const int value = first + i;
    auto* button = new QToolButton;
    button->setObjectName(styleButtonName(choice, value));
    button->setToolTip(toolTips.at(i));
    button->setIcon(styleIcon(choice, value));
    button->setIconSize(QSize(24, 16));
    button->setCheckable(true);
    button->setAutoRaise(true);
    // The stored style is checked now. Later changes check their button through styleChanged.
    button->setChecked(m_options.style(choice) == value);
    group->addButton(button, value);
    row->addWidget(button);
  }
  // The id of each button is its style value, so the clicked id goes straight to setStyle.
  connect(group, &QButtonGroup::idClicked, this, [this, choice](int value) { m_options.setStyle(choice, value); });
  row->addStretch(1);
  layout->addLayout(row);
}

void DrawingBar::buildPanels() {
  m_panelStack = new QStackedWidget(this);
  // The first page is empty and is shown for tools without a panel.
  m_noPanel = new QWidget(m_panelStack);
  m_panelStack->addWidget(m_noPanel);
  // Each call adds one page. Select and Text get style choices only.
  panel(ToolId::Select, [this](QWidget*, QVBoxLayout* l) {
    addStyleChoices(l, StyleChoice::SelectionShape,
                    {QStringLiteral("矩形选区"), QStringLiteral("圆角矩形选区"), QStringLiteral("椭圆形选区")});
  });
  panel(ToolId::Eraser,
        [this](QWidget* p, QVBoxLayout* l) { addWidthBox(p, l, WidthBox::Eraser, QStringLiteral("橡皮大小:")); });
  panel(ToolId::Line, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::Line, QStringLiteral("线宽:"));
    addStyleChoices(l, StyleChoice::LineStyle, lineStyles());
  });
  panel(ToolId::Brush, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::Brush, QStringLiteral("画笔大小:"));
    addStyleChoices(l, StyleChoice::BrushShape, {QStringLiteral("圆形画笔"), QStringLiteral("正方形画笔")});
  });
  panel(ToolId::RoundRect, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::RoundRect, QStringLiteral("边框宽度:"));
    addStyleChoices(l, StyleChoice::RoundRectStyle, shapeStyles(QStringLiteral("圆角矩形")));
  });
  panel(ToolId::Rect, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::Rect, QStringLiteral("边框宽度:"));
    addStyleChoices(l, StyleChoice::RectStyle, shapeStyles(QStringLiteral("矩形")));
  });
  panel(ToolId::Oval, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::Oval, QStringLiteral("边框宽度:"));
    addStyleChoices(l, StyleChoice::OvalStyle, shapeStyles(QStringLiteral("椭圆")));
  });
  panel(ToolId::Spray, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::SpraySize, QStringLiteral("喷枪大小:"));
    addWidthBox(p, l, WidthBox::SprayDensity, QStringLiteral("喷雾密度:"));
    addStyleChoices(l, StyleChoice::SprayShape, {QStringLiteral("圆形喷枪"), QStringLiteral("正方形喷枪")});
  });
  panel(ToolId::Text, [this](QWidget*, QVBoxLayout* l) {
    addStyleChoices(l, StyleChoice::TextBackground, {QStringLiteral("背底透明"), QStringLiteral("背底使用背景色")});
  });
  panel(ToolId::Arrow, [this](QWidget* p, QVBoxLayout* l) {
    addWidthBox(p, l, WidthBox::Arrow, QStringLiteral("线宽:"));
    addStyleChoices(l, StyleChoice::ArrowLineStyle, lineStyles());
    addStyleChoices(l, StyleChoice::ArrowHeadKind, {QStringLiteral("普通箭头"), QStringLiteral("三角形箭头")});
  });
  // Starts as an empty page whose stretch setStampPanel later replaces with the stamp library's
  // panel.
  panel(ToolId::Stamp, [](QWidget*, QVBoxLayout*) {});
  // The stack is added after the buttons and swatches. The constructor's closing stretch comes
  // after it.
  static_cast<QVBoxLayout*>(layout())->addWidget(m_panelStack);
}

void DrawingBar::setCurrentTool(ToolId tool) {
  m_current = tool;
  // In the exclusive group, checking this button unchecks the previous tool's button.
  toolButton(tool)->setChecked(true);
  QWidget* page = m_panels.at(static_cast<size_t>(tool));
  // Tools never given a panel have a null entry, so the empty page is shown for them.
  m_panelStack->setCurrentWidget(page != nullptr ? page : m_noPanel);
}

// Expects the stamp page as panel() left it, so that its last item is the closing stretch. The
// options are added with stretch factor 1 so they fill that height.
void DrawingBar::setStampPanel(QWidget* options) {
  QWidget* page = m_panels.at(static_cast<size_t>(ToolId::Stamp));
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  // The thumbnail list takes the height the other panels leave to their closing stretch.
  delete layout->takeAt(layout->count() - 1);
  // With the page as parent, the options are deleted along with the page.
  options->setParent(page);
  layout->addWidget(options, 1);
}

// Callers get nullptr instead of the empty placeholder page.
QWidget* DrawingBar::currentPanel() const {
  QWidget* shown = m_panelStack->currentWidget();
  return shown == m_noPanel ? nullptr : shown;
}

void DrawingBar::pickSwatchColor(bool foreground) {
  const int current = foreground ? m_options.foreColor() : m_options.backColor();
  // Without a picker the colour stays as it is, just as when the dialog is cancelled.
  const std::optional<QColor> chosen = m_pickColor ? m_pickColor(bgrToColor(current)) : std::nullopt;
  // An invalid colour from the picker is ignored as well.
  if (!chosen || !chosen->isValid()) return;
  if (foreground)
    m_options.setForeColor(colorToBgr(*chosen));
  else
    m_options.setBackColor(colorToBgr(*chosen));
}

// Index 0 is the foreground swatch and 1 the background, as buildSwatches stored them. Each gets a
// fresh icon and its read-out tooltip.
void DrawingBar::showColors() {
  const int fore = m_options.foreColor();
  const int back = m_options.backColor();
  m_swatches[0]->setIcon(swatchIcon(bgrToColor(fore)));
  m_swatches[0]->setToolTip(foregroundSwatchToolTip(fore));
  m_swatches[1]->setIcon(swatchIcon(bgrToColor(back)));
  m_swatches[1]->setToolTip(backgroundSwatchToolTip(back));
}

void DrawingBar::showWidthState() {
  // Only the line and arrow boxes are enabled or disabled here. Each also gets the stored width
  // again.
  for (const WidthBox box : {WidthBox::Line, WidthBox::Arrow}) {
    NumberBox* number = widthBox(box);
    const bool editable = m_options.widthEditable(box);
    number->field()->setEnabled(editable);
    number->bar()->setEnabled(editable);
    number->setValue(m_options.width(box));
  }
}

}  // namespace pictoly
