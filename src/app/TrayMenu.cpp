#include "app/TrayMenu.h"

#include "core/ProductInfo.h"
#include "settings/Settings.h"

#include <QActionGroup>

namespace pictoly {
namespace {

QAction* addChoice(QMenu* menu, QActionGroup* group, const QString& caption, const QString& name) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setCheckable(true);
  group->addAction(action);
  return action;
}

}  // namespace

TrayMenu::TrayMenu(Settings& settings, QWidget* parent) : QMenu(parent), m_settings(settings) {
  setObjectName(QStringLiteral("TipMenu"));
  m_snap = addAction(choices::captureMenuCaption({}), this, &TrayMenu::captureRequested);
  m_snap->setObjectName(QStringLiteral("TipMenuSnap"));
  setDefaultAction(m_snap);
  addAction(QStringLiteral("打开图像(&O)..."), this, &TrayMenu::openImageRequested);
  addAction(QStringLiteral("打开捕捉图像目录(&D)..."), this, &TrayMenu::openCaptureFolderRequested);
  addAction(QStringLiteral("皮肤设置(&K)..."))->setEnabled(false);  // the skin engine is not part of this build
  addSeparator();

  QMenu* input = addMenu(QStringLiteral("输入选项(&I)"));
  auto* modes = new QActionGroup(this);
  for (int mode = 0; mode < choices::kModeCount; ++mode) {
    QAction* action = addChoice(input, modes, choices::modeMenuCaption(mode), QStringLiteral("tsm%1").arg(mode));
    connect(action, &QAction::triggered, this, [this, mode] { emit snapModeChosen(static_cast<SnapMode>(mode)); });
    m_modes[static_cast<size_t>(mode)] = action;
  }
  input->addSeparator();
  m_withMouse = input->addAction(QStringLiteral("包含光标(&I)"));
  m_withMouse->setObjectName(QStringLiteral("TipMenuCursor"));
  m_withMouse->setCheckable(true);
  connect(m_withMouse, &QAction::triggered, this, [this](bool on) { m_settings.setWithMouse(on); });

  QMenu* output = addMenu(QStringLiteral("输出选项(&O)"));
  auto* outputs = new QActionGroup(this);
  for (int out = 0; out < choices::kOutputCount; ++out) {
    QAction* action = addChoice(output, outputs, choices::outputMenuCaption(out), QStringLiteral("tot%1").arg(out));
    action->setVisible(out != choices::kMailOutput);
    connect(action, &QAction::triggered, this, [this, out] { m_settings.setInt(keys::OutMode, out); });
    m_outputs[static_cast<size_t>(out)] = action;
  }
  output->addSeparator();
  m_withPreview = output->addAction(QStringLiteral("预览窗口(&W)"));
  m_withPreview->setObjectName(QStringLiteral("TipMenuPreview"));
  m_withPreview->setCheckable(true);
  connect(m_withPreview, &QAction::triggered, this, [this](bool on) { m_settings.setWithPreview(on); });

  QMenu* options = addMenu(QStringLiteral("捕捉选项(&A)"));
  addToggle(options, QStringLiteral("双击托盘图标时捕捉(&C)"), keys::DblClickCatch);
  addToggle(options, QStringLiteral("捕捉前进行延迟(&D)"), keys::IsDelay);
  addToggle(options, QStringLiteral("捕捉时隐藏") + applicationName() + QStringLiteral("窗口(&H)"), keys::HideWin);
  addToggle(options, QStringLiteral("捕捉后播放提示声音(&T)"), keys::PlayOK);
  addToggle(options, QStringLiteral("捕捉图像上添加水印(&M)"), keys::isWM);

  QMenu* storage = addMenu(QStringLiteral("存储选项(&S)"));
  QMenu* naming = storage->addMenu(QStringLiteral("图像命名(&N)"));
  auto* rules = new QActionGroup(this);
  for (int rule = 0; rule < 2; ++rule) {
    QAction* action =
        addChoice(naming, rules, choices::namingMenuCaption(rule), QStringLiteral("TipMenuFN%1").arg(rule));
    connect(action, &QAction::triggered, this, [this, rule] { m_settings.setInt(keys::ImgMM, rule); });
    m_naming[static_cast<size_t>(rule)] = action;
  }
  QMenu* formats = storage->addMenu(QStringLiteral("保存格式(&T)"));
  auto* formatGroup = new QActionGroup(this);
  for (int index = 0; index < 5; ++index) {
    QAction* action =
        addChoice(formats, formatGroup, choices::formatMenuCaption(index), QStringLiteral("TipMenuST%1").arg(index));
    connect(action, &QAction::triggered, this, [this, index] { m_settings.setInt(keys::SaveType, index + 1); });
    m_formats[static_cast<size_t>(index)] = action;
  }
  addToggle(storage, QStringLiteral("输出图像文件时询问文件名称(&A)"), keys::IsConfirmFileName)
      ->setObjectName(QStringLiteral("TipMenuCfmFN"));

  QMenu* help = addMenu(QStringLiteral("帮助(&H)"));
  help->addAction(QStringLiteral("在线帮助(&H)..."), this, &TrayMenu::helpRequested);
  help->addSeparator();
  help->addAction(QStringLiteral("关于 ") + applicationName() + QStringLiteral("(&A)..."), this,
                  &TrayMenu::aboutRequested);
  addSeparator();
  addAction(QStringLiteral("检查升级新版本(&U)..."), this, &TrayMenu::updateCheckRequested);
  addAction(QStringLiteral("退出 ") + applicationName() + QStringLiteral("(&X)"), this, &TrayMenu::exitRequested);
  refreshTicks();
}

QAction* TrayMenu::addToggle(QMenu* menu, const QString& caption, const char* key) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QStringLiteral("Tip_%1").arg(QLatin1String(key)));
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, key](bool on) { m_settings.setBool(key, on); });
  m_toggles.append({action, key});
  return action;
}

void TrayMenu::setGlobalHotkeyText(const QString& text) {
  m_snap->setText(choices::captureMenuCaption(text));
}

void TrayMenu::refreshTicks() {
  auto tick = [](const auto& actions, int index) {
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) actions[static_cast<size_t>(i)]->setChecked(i == index);
  };
  tick(m_modes, m_settings.intValue(keys::SnapMode));
  tick(m_outputs, m_settings.intValue(keys::OutMode));
  tick(m_naming, m_settings.intValue(keys::ImgMM));
  tick(m_formats, m_settings.intValue(keys::SaveType) - 1);
  m_withMouse->setChecked(m_settings.withMouse());
  m_withPreview->setChecked(m_settings.withPreview());
  for (const auto& [action, key] : m_toggles) action->setChecked(m_settings.boolValue(key));
}

}  // namespace pictoly
