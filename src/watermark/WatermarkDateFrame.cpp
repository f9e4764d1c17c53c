/*
 * Builds the date stamp's group box: a switch, a type list and two style buttons. The type and
 * style controls write straight into the working copy shared with the window and emit edited,
 * while the switch is only read back through isMarked. enableControls greys the type and style
 * rows whenever the switch is off.
 */
#include "watermark/WatermarkDateFrame.h"

#include "watermark/WatermarkSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace pictoly {
namespace {

const char* const kDateTypes[] = {"日期和时间", "仅日期", "仅时间"};
const char* const kDateStyles[] = {"传统", "高对比"};

}  // namespace

WatermarkDateFrame::WatermarkDateFrame(WatermarkSettings& working, QWidget* parent)
    : QGroupBox(QStringLiteral("时间水印"), parent), m_working(working) {
  m_mark = new QCheckBox(QStringLiteral("捕捉图像右下角添加时间戳"), this);
  m_mark->setObjectName(QStringLiteral("Chk_MarkDate"));
  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("Cb_wmdType"));
  // The item's index is the dateType value: 0 date and time, 1 date only, 2 time only, the same
  // cases formatStampTime knows.
  for (const char* type : kDateTypes) m_type->addItem(QString::fromUtf8(type));
  auto* styles = new QWidget(this);
  auto* styleRow = new QHBoxLayout(styles);
  styleRow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kDateStyles[i]), styles);
    option->setObjectName(QStringLiteral("Opt_wmdStyle%1").arg(i));
    styleRow->addWidget(option);
    m_style[std::size_t(i)] = option;
    // Only the button turning on writes, so a change of style gives one edit, not a second one for
    // the button turning off; i is the dateStyle value.
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      m_working.dateStyle = i;
      emit edited();
    });
  }
  styleRow->addStretch();
  auto* typeLabel = new QLabel(QStringLiteral("时间戳类型："), this);
  auto* styleLabel = new QLabel(QStringLiteral("时间戳风格："), this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_mark, 0, 0, 1, 2);
  grid->addWidget(typeLabel, 1, 0);
  grid->addWidget(m_type, 1, 1);
  grid->addWidget(styleLabel, 2, 0);
  grid->addWidget(styles, 2, 1);
  grid->setRowStretch(3, 1);
  m_controls = {typeLabel, m_type, styleLabel, styles};

  // The switch changes no field of the working copy; the window learns of it through isMarked when
  // edited fires.
  connect(m_mark, &QCheckBox::toggled, this, &WatermarkDateFrame::edited);
  connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1 comes when the list is left without a selection, as load does for an unknown type;
    // the working copy keeps its old value then.
    if (index < 0) return;
    m_working.dateType = index;
    emit edited();
  });
}

void WatermarkDateFrame::load(const WatermarkSettings& current, bool marked) {
  m_mark->setChecked(marked);
  // There is no loading guard here: a changed index goes through the handler above, writing
  // dateType back and emitting edited.
  m_type->setCurrentIndex(current.dateType >= 0 && current.dateType < 3 ? current.dateType : -1);
  // A style other than 0 or 1 leaves both buttons as they were.
  if (current.dateStyle == 0 || current.dateStyle == 1) m_style[std::size_t(current.dateStyle)]->setChecked(true);
}

bool WatermarkDateFrame::isMarked() const {
  return m_mark->isChecked();
}

void WatermarkDateFrame::enableControls() {
  for (QWidget* control : std::as_const(m_controls)) control->setEnabled(m_mark->isChecked());
}

}  // namespace pictoly
