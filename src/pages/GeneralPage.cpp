/*
 * Builds the general settings page as one group box of rows, each control tied to a settings key
 * in both directions. Check boxes come from the constexpr CheckSetting rows and go through
 * PageBindings, which stores clicks and shows outside changes. The number boxes, the combo box and
 * the colour swatch are wired by hand in the same way: a user edit writes the key, and a follow
 * callback on that key puts the stored value back into the control. The swatch opens a chooser
 * while the BusyGate is held, and it repaints only through its follow callback once CMBGColor is
 * written.
 */
#include "pages/GeneralPage.h"

#include "core/BusyGate.h"
#include "pages/BgrColour.h"
#include "pages/CheckSetting.h"
#include "pages/PageBindings.h"
#include "pages/PageNumberBox.h"
#include "settings/SettingValues.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pictoly {
namespace {

using enum CheckStorage;

// The table must be usable in a constant expression. A row whose storage does not suit its key's
// type reaches the non-constexpr pairedWrongly and stops the build. Inverted rows store False when
// the box is ticked.
constexpr CheckSetting kPreview{"Chk_WithPreview", keys::WithPreview, Inverted, "捕捉图像后显示预览窗口"};
constexpr CheckSetting kCursor{"Chk_WithMouse", keys::WithMouse, Inverted, "捕捉图像时包含鼠标光标"};
constexpr CheckSetting kRegionMagnifier{"Chk_FD", keys::DispFD, Check, "选定区域捕捉时，显示屏幕放大镜"};
constexpr CheckSetting kFixedMagnifier{"Chk_FD1", keys::DispFD1, Check, "捕捉的固定区域小于 25×25 时，显示屏幕放大镜"};
constexpr CheckSetting kGuideLines{"Chk_ShowCurLine", keys::ShowCurLine, Check, "选定区域捕捉时，显示光标辅助线"};
constexpr CheckSetting kControlFlash{"Chk_SS", keys::ObjRectSS, Check, "选定控件捕捉时，鼠标指向的区域闪烁显示"};
constexpr CheckSetting kWebFlash{"Chk_SS1", keys::WebPageSS, Check, "选定网页捕捉时，鼠标指向的网页区域闪烁显示"};
constexpr CheckSetting kCascadedMenus{"Chk_CM", keys::CatchCM, Bool, "选定菜单捕捉时捕捉层叠菜单，背景填充颜色："};
constexpr CheckSetting kWebLimit{"Chk_WPLHType", keys::WPLHType, Check, "限高："};

// Field lengths in characters: five digits for a side in pixels, and two for a screen count up to
// kMaxWebScreens (10).
constexpr int kSizeDigits = 5;
constexpr int kMaxWebScreens = 10;
constexpr int kWebScreenDigits = 2;
constexpr QSize kSwatchSize(40, 20);

// QColorDialog::getColor returns an invalid colour when the dialog is cancelled. That becomes
// nullopt, so the caller writes nothing.
std::optional<QColor> askSystemColour(QWidget* owner, const QColor& current) {
  const QColor chosen = QColorDialog::getColor(current, owner);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

// Plain labels also get a status tip, with accelerator marks stripped like the controls' tips.
QLabel* label(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStatusTip(withoutAccelerator(text));
  return l;
}

// A NumberBox is two widgets, the field and its scroll bar, placed side by side in the row.
void addNumberBox(const NumberBox* box, QBoxLayout* row) {
  row->addWidget(box->field());
  row->addWidget(box->bar());
}

}  // namespace

// An empty chooseColour is replaced by the system dialog, so m_chooseColour can always be called.
// m_bindings is made in the initializer list because every build step below registers through it.
GeneralPage::GeneralPage(SettingValues& settings, BusyGate& gate, DesktopSize desktopSize, ChooseColour chooseColour,
                         QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_gate(gate),
      m_desktopSize(std::move(desktopSize)),
      m_chooseColour(chooseColour ? std::move(chooseColour) : ChooseColour(askSystemColour)),
      m_bindings(new PageBindings(settings, this)) {
  setObjectName(QStringLiteral("GeneralPage"));
  auto* frame = new QGroupBox(QStringLiteral("常规"), this);
  auto* rows = new QVBoxLayout(frame);
  rows->setSpacing(4);

  auto* output = new QHBoxLayout;
  // The rows are added top to bottom in display order: preview and cursor share one row, and each
  // later check box takes a row of its own.
  output->addWidget(m_bindings->addCheck(kPreview, frame));
  output->addWidget(m_bindings->addCheck(kCursor, frame));
  output->addStretch();
  rows->addLayout(output);
  for (const CheckSetting* check : {&kRegionMagnifier, &kFixedMagnifier, &kGuideLines})
    rows->addWidget(m_bindings->addCheck(*check, frame));
  rows->addLayout(buildFixedRegionRow(frame));
  rows->addWidget(m_bindings->addCheck(kControlFlash, frame));
  rows->addWidget(m_bindings->addCheck(kWebFlash, frame));
  rows->addLayout(buildMenuRow(frame));
  rows->addLayout(buildWebRow(frame));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addStretch();
}

QLayout* GeneralPage::buildFixedRegionRow(QWidget* parent) {
  const QString hint = QStringLiteral("固定区域捕捉尺寸（像素）");
  auto* row = new QHBoxLayout;
  row->addWidget(label(QStringLiteral("固定区域捕捉尺寸：宽"), parent));
  // The upper limit is a lambda that reads m_desktopSize each time the box checks, so a later
  // recheck uses the desktop's size at that moment.
  m_width = pageNumberBox(
      "GW", "VSW", hint, [this] { return m_desktopSize().width(); }, kSizeDigits, parent);
  addNumberBox(m_width, row);
  row->addWidget(label(QStringLiteral("高"), parent));
  m_height = pageNumberBox(
      "GH", "VSH", hint, [this] { return m_desktopSize().height(); }, kSizeDigits, parent);
  addNumberBox(m_height, row);
  row->addWidget(label(QStringLiteral("像素"), parent));
  row->addStretch();

  // The fixed-region sides are stored as text under gw and gh, so an edit writes the number as a
  // string rather than through setInt.
  connect(m_width, &NumberBox::valueEdited, this, [this](int w) { m_settings.setText(keys::gw, QString::number(w)); });
  connect(m_height, &NumberBox::valueEdited, this, [this](int h) { m_settings.setText(keys::gh, QString::number(h)); });
  // A text that is not a number shows as 1, like an emptied box.
  m_bindings->follow(keys::gw, [this] { m_width->setValue(m_settings.text(keys::gw).toInt()); });
  m_bindings->follow(keys::gh, [this] { m_height->setValue(m_settings.text(keys::gh).toInt()); });
  return row;
}

QLayout* GeneralPage::buildMenuRow(QWidget* parent) {
  auto* row = new QHBoxLayout;
  // CMBGColor's swatch shares this row with the check box, and its status tip reuses the check box
  // caption.
  row->addWidget(m_bindings->addCheck(kCascadedMenus, parent));
  m_swatch = new QPushButton(parent);
  m_swatch->setObjectName(QStringLiteral("ColorFlat"));
  m_swatch->setStatusTip(withoutAccelerator(QString::fromUtf8(kCascadedMenus.caption)));
  m_swatch->setFixedSize(kSwatchSize);
  row->addWidget(m_swatch);
  row->addStretch();
  // A click only opens the chooser. The swatch is repainted by the follow callback below once
  // CMBGColor changes, and that callback also paints it once now.
  connect(m_swatch, &QPushButton::clicked, this, &GeneralPage::chooseMenuBackground);
  m_bindings->follow(keys::CMBGColor, [this] { showMenuBackground(); });
  return row;
}

QLayout* GeneralPage::buildWebRow(QWidget* parent) {
  const QString caption = QStringLiteral("网页捕捉区域，从：");
  auto* row = new QHBoxLayout;
  row->addWidget(label(caption, parent));
  m_webStart = new QComboBox(parent);
  m_webStart->setObjectName(QStringLiteral("Cmb_wps"));
  m_webStart->setStatusTip(withoutAccelerator(caption));
  // The item index is the value written to WPStart: 0 for the first item, 1 for the second.
  m_webStart->addItems({QStringLiteral("顶端"), QStringLiteral("选定")});
  row->addWidget(m_webStart);
  QCheckBox* limit = m_bindings->addCheck(kWebLimit, parent);
  row->addWidget(limit);
  // The screen count has a fixed upper limit of 10 and reuses the limit check box's status tip as
  // its hint.
  auto* screens = pageNumberBox(
      "LH", "VSLH", limit->statusTip(), [] { return kMaxWebScreens; }, kWebScreenDigits, parent);
  addNumberBox(screens, row);
  row->addWidget(label(QStringLiteral("屏"), parent));
  row->addStretch();

  // QComboBox::activated fires only on a user's choice, not on setCurrentIndex, so showing a
  // stored value never writes it back.
  connect(m_webStart, &QComboBox::activated, this, [this](int index) { m_settings.setInt(keys::WPStart, index); });
  m_bindings->follow(keys::WPStart, [this] {
    const QSignalBlocker block(m_webStart);
    // Any nonzero WPStart shows the second item; for example, a stored 5 selects index 1.
    m_webStart->setCurrentIndex(m_settings.intValue(keys::WPStart) == 0 ? 0 : 1);
  });
  connect(screens, &NumberBox::valueEdited, this, [this](int n) { m_settings.setInt(keys::WPLHPages, n); });
  // screens is captured as a pointer; the box is owned through parent, not by this page.
  m_bindings->follow(keys::WPLHPages, [this, screens] { screens->setValue(m_settings.intValue(keys::WPLHPages)); });
  return row;
}

// Each side checks its own text against the current limit and writes its key only if it needed
// correcting.
void GeneralPage::recheckFixedRegion() {
  m_width->recheck();
  m_height->recheck();
}

void GeneralPage::chooseMenuBackground() {
  std::optional<QColor> chosen;
  {
    // The hold lasts only for the dialog. It is released at the end of this block, before the
    // setting is written.
    const BusyGateHold hold(m_gate);
    chosen = m_chooseColour(window(), colourFromBgr(m_settings.intValue(keys::CMBGColor)));
  }
  // A cancelled dialog leaves CMBGColor untouched; a chosen colour is stored as 0x00BBGGRR, and
  // the follow callback repaints the swatch.
  if (chosen) m_settings.setInt(keys::CMBGColor, bgrFromColour(*chosen));
}

void GeneralPage::showMenuBackground() {
  // For example, a stored 0x000000FF has red 255, so colour.name() gives "#ff0000" for the style
  // sheet.
  const QColor colour = colourFromBgr(m_settings.intValue(keys::CMBGColor));
  m_swatch->setStyleSheet(
      QStringLiteral("QPushButton#ColorFlat { background-color: %1; border: 1px solid gray; }").arg(colour.name()));
}

}  // namespace pictoly
