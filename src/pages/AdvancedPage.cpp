/*
 * Builds the advanced settings page from CheckSetting rows bound through PageBindings, plus the
 * delay box and the watermark button. addCheck makes a check box bound to its key, and follow
 * attaches a callback to a key. This lets the page react to changes made elsewhere the same way as
 * to its own. Signals tell the owner when the close-button rule changes and when the watermark
 * settings should open.
 */
#include "pages/AdvancedPage.h"

#include "pages/CheckSetting.h"
#include "pages/PageBindings.h"
#include "pages/PageNumberBox.h"
#include "settings/AutoRun.h"
#include "settings/SettingValues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pictoly {
namespace {

using enum CheckStorage;

constexpr CheckSetting kAutoRun{"Chk_AutoRun", keys::AutoRun, Bool, "开机时自动运行紫晶鹿截屏"};
constexpr CheckSetting kMinStart{"Chk_MinStart", keys::MinStart, Bool, "启动时最小化到系统托盘"};
// The only row with Check storage; when the close rule is emitted, its key is read with intValue
// and compared to 1.
constexpr CheckSetting kCloseExits{"Chk_ClsBtnExit", keys::ClsBtnExit, Check, "单击主窗口关闭按钮时退出程序"};
constexpr CheckSetting kTrayDoubleClick{"Chk_DblClickCatch", keys::DblClickCatch, Bool, "双击托盘图标时捕捉"};
constexpr CheckSetting kRegionDoubleClick{"Chk_DblClickRegion", keys::DblClickRegion, Bool,
                                          "区域捕捉时，以双击结束区域选定则直接输出截图"};
constexpr CheckSetting kDelay{"Chk_DC", keys::IsDelay, Bool, "捕捉图像前进行延迟，延迟时间："};
constexpr CheckSetting kCountdown{"Chk_SCD", keys::ShowCountDown, Bool, "捕捉图像前延迟期间，显示倒数计秒"};
constexpr CheckSetting kHideWindow{"Chk_HW", keys::HideWin, Bool, "捕捉时隐藏紫晶鹿截屏窗口"};
constexpr CheckSetting kSound{"Chk_PlayOK", keys::PlayOK, Bool, "捕捉后播放提示声音"};
constexpr CheckSetting kWatermark{"Chk_isWM", keys::isWM, Bool, "捕捉图像上添加水印，水印设置："};

// Delay seconds go up to 60 and are typed with at most two digits.
constexpr int kMaxDelaySeconds = 60;
constexpr int kDelayDigits = 2;
constexpr int kIndent = 20;

}  // namespace

AdvancedPage::AdvancedPage(SettingValues& settings, Autostart& autostart, QString programPath, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_autostart(autostart),
      m_programPath(std::move(programPath)),
      m_bindings(new PageBindings(settings, this)) {
  setObjectName(QStringLiteral("AdvancedPage"));
  auto* frame = new QGroupBox(QStringLiteral("高级"), this);
  auto* rows = new QVBoxLayout(frame);
  rows->setSpacing(4);

  // Only this row passes an extra handler: besides writing its key, a change also updates the
  // autostart entry for m_programPath.
  rows->addWidget(m_bindings->addCheck(kAutoRun, frame,
                                       [this](bool on) { setAutoRun(m_settings, m_autostart, on, m_programPath); }));
  rows->addWidget(m_bindings->addCheck(kMinStart, frame));
  rows->addWidget(m_bindings->addCheck(kCloseExits, frame));
  // Emits true only when ClsBtnExit holds exactly 1.
  m_bindings->follow(keys::ClsBtnExit,
                     [this] { emit closeButtonRuleChanged(m_settings.intValue(keys::ClsBtnExit) == 1); });
  rows->addWidget(m_bindings->addCheck(kTrayDoubleClick, frame));
  rows->addWidget(m_bindings->addCheck(kRegionDoubleClick, frame));
  rows->addLayout(buildDelayRows(frame));
  rows->addWidget(m_bindings->addCheck(kHideWindow, frame));
  rows->addWidget(m_bindings->addCheck(kSound, frame));
  rows->addLayout(buildWatermarkRow(frame));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addStretch();
}

QLayout* AdvancedPage::buildDelayRows(QWidget* parent) {
  m_seconds = new QLabel(QStringLiteral("秒"), parent);
  QCheckBox* delay = m_bindings->addCheck(kDelay, parent);
  // The box takes the delay check box's status tip, and the seconds label gets it too, so the
  // whole row shows one tip.
  m_delay = pageNumberBox(
      "delayn", "VScroll1", delay->statusTip(), [] { return kMaxDelaySeconds; }, kDelayDigits, parent);
  m_seconds->setStatusTip(delay->statusTip());
  auto* first = new QHBoxLayout;
  first->addWidget(delay);
  first->addWidget(m_delay->field());
  first->addWidget(m_delay->bar());
  first->addWidget(m_seconds);
  first->addStretch();

  m_countdown = m_bindings->addCheck(kCountdown, parent);
  auto* second = new QHBoxLayout;
  // The countdown row is indented 20 pixels, under the delay check box.
  second->addSpacing(kIndent);
  second->addWidget(m_countdown);

  auto* rows = new QVBoxLayout;
  rows->setSpacing(4);
  rows->addLayout(first);
  rows->addLayout(second);

  // DelayTime is stored as text, so the edited number is written in decimal form.
  connect(m_delay, &NumberBox::valueEdited, this,
          [this](int seconds) { m_settings.setText(keys::DelayTime, QString::number(seconds)); });
  // A text that is not a number shows as 1, like an emptied box.
  m_bindings->follow(keys::DelayTime, [this] { m_delay->setValue(m_settings.text(keys::DelayTime).toInt()); });
  // Registered only after the delay box, the seconds label and the countdown box exist, since
  // showDelayEnabled touches all of them.
  m_bindings->follow(keys::IsDelay, [this] { showDelayEnabled(); });
  return rows;
}

void AdvancedPage::showDelayEnabled() {
  // With the delay off, the seconds box, its label and the countdown option are greyed out but
  // keep their values.
  const bool on = m_settings.boolValue(keys::IsDelay);
  m_delay->field()->setEnabled(on);
  m_delay->bar()->setEnabled(on);
  m_seconds->setEnabled(on);
  m_countdown->setEnabled(on);
}

QLayout* AdvancedPage::buildWatermarkRow(QWidget* parent) {
  QCheckBox* watermark = m_bindings->addCheck(kWatermark, parent);
  m_watermark = new QPushButton(QStringLiteral("设置..."), parent);
  m_watermark->setObjectName(QStringLiteral("Cmd_SetWM"));
  m_watermark->setToolTip(QStringLiteral("水印设置"));
  m_watermark->setStatusTip(QStringLiteral("水印设置"));
  auto* row = new QHBoxLayout;
  row->addWidget(watermark);
  row->addWidget(m_watermark);
  row->addStretch();

  // Ticking the box opens the settings at once; the tray's entry only toggles the key.
  connect(watermark, &QCheckBox::clicked, this, [this](bool on) {
    // Unticking only clears isWM through the binding and opens nothing.
    if (on) emit watermarkSettingsRequested();
  });
  // The button always opens the settings; the follow below disables it while isWM is off.
  connect(m_watermark, &QPushButton::clicked, this, &AdvancedPage::watermarkSettingsRequested);
  m_bindings->follow(keys::isWM, [this] { m_watermark->setEnabled(m_settings.boolValue(keys::isWM)); });
  return row;
}

}  // namespace pictoly
