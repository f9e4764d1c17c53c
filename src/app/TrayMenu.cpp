#include "app/TrayMenu.h"

#include "actions/ActionRegistry.h"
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

TrayMenu::TrayMenu(Settings& settings, ActionRegistry& actions, QWidget* parent)
    : QMenu(parent), m_settings(settings), m_actions(actions), m_snap(actions.trayAction(ActionId::Capture)) {
  setObjectName(QStringLiteral("TipMenu"));
  addAction(m_snap);
  setDefaultAction(m_snap);
  addActions({actions.trayAction(ActionId::OpenImage), actions.trayAction(ActionId::OpenCaptureFolder),
              actions.trayAction(ActionId::SkinSettings)});
  addSeparator();

  QMenu* input = addMenu(QStringLiteral("输入选项(&I)"));
  for (int mode = 0; mode < choices::kModeCount; ++mode) input->addAction(actions.trayAction(snapModeAction(mode)));
  input->addSeparator();
  input->addAction(actions.trayAction(ActionId::WithMouse));

  QMenu* output = addMenu(QStringLiteral("输出选项(&O)"));
  for (int out = 0; out < choices::kOutputCount; ++out) output->addAction(actions.trayAction(outputAction(out)));
  output->addSeparator();
  output->addAction(actions.trayAction(ActionId::WithPreview));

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
  help->addAction(actions.trayAction(ActionId::Help));
  help->addSeparator();
  help->addAction(actions.trayAction(ActionId::About));
  addSeparator();
  addActions({actions.trayAction(ActionId::UpdateCheck), actions.trayAction(ActionId::Exit)});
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

void TrayMenu::refreshTicks() {
  auto tick = [](const auto& actions, int index) {
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) actions[static_cast<size_t>(i)]->setChecked(i == index);
  };
  m_actions.showSettings();
  tick(m_naming, m_settings.intValue(keys::ImgMM));
  tick(m_formats, m_settings.intValue(keys::SaveType) - 1);
  for (const auto& [action, key] : m_toggles) action->setChecked(m_settings.boolValue(key));
}

}  // namespace pictoly
