/*
 * Builds the tray pop-up from the shared tray actions of the ActionRegistry, so the menu keeps no
 * state of its own beyond the registry and the capture action. Top-level commands come first, with
 * capture as the default action. Then come submenus for input, output, capture options, storage
 * and help, and finally update and exit. Refreshing the ticks asks the registry to show the
 * current settings.
 */
#include "app/TrayMenu.h"

#include "actions/ActionRegistry.h"
#include "actions/CaptureChoices.h"

namespace pictoly {

TrayMenu::TrayMenu(ActionRegistry& actions, QWidget* parent)
    : QMenu(parent), m_actions(actions), m_snap(actions.trayAction(ActionId::Capture)) {
  setObjectName(QStringLiteral("TipMenu"));
  // Adds the registry's tray action for each id to the given menu, in the order listed.
  auto add = [&actions](QMenu* menu, std::initializer_list<ActionId> ids) {
    for (ActionId id : ids) menu->addAction(actions.trayAction(id));
  };
  add(this, {ActionId::Capture, ActionId::OpenImage, ActionId::OpenCaptureFolder, ActionId::SkinSettings});
  // QMenu shows the default action in bold.
  setDefaultAction(m_snap);
  addSeparator();

  QMenu* input = addMenu(QStringLiteral("输入选项(&I)"));
  // One entry per capture mode, in the order allSnapModes gives.
  for (const SnapMode mode : allSnapModes()) add(input, {snapModeAction(mode)});
  input->addSeparator();
  add(input, {ActionId::WithMouse});

  QMenu* output = addMenu(QStringLiteral("输出选项(&O)"));
  for (int out = 0; out < choices::kOutputCount; ++out) add(output, {outputAction(out)});
  output->addSeparator();
  add(output, {ActionId::WithPreview});

  add(addMenu(QStringLiteral("捕捉选项(&A)")),
      {ActionId::CaptureOnDoubleClick, ActionId::DelayBeforeCapture, ActionId::HideWhileCapturing,
       ActionId::SoundAfterCapture, ActionId::Watermark});

  QMenu* storage = addMenu(QStringLiteral("存储选项(&S)"));
  add(storage->addMenu(QStringLiteral("图像命名(&N)")), {namingAction(0), namingAction(1)});
  QMenu* formats = storage->addMenu(QStringLiteral("保存格式(&T)"));
  // Five save-format entries, indices 0 to 4.
  for (int index = 0; index < 5; ++index) add(formats, {formatAction(index)});
  add(storage, {ActionId::AskFileName});

  QMenu* help = addMenu(QStringLiteral("帮助(&H)"));
  add(help, {ActionId::Help});
  help->addSeparator();
  add(help, {ActionId::About});
  addSeparator();
  add(this, {ActionId::UpdateCheck, ActionId::Exit});
}

void TrayMenu::refreshTicks() {
  m_actions.showSettings();
}

}  // namespace pictoly
