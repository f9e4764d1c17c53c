/*
 * Builds every command's QAction in the constructor, adds a separate tray entry for a few of them,
 * and sends each trigger through run() to whatever handler was set later, along with where it was
 * chosen. Toggles and choice groups are tied to settings in both directions: choosing writes the
 * setting, and a setting change re-ticks the main action and the tray entry. The capture commands
 * and show/hide follow the BusyGate and the capture-in-progress flag. Order matters: add() must
 * come before addTrayEntry() for the same id, and showSettings()/updateEnabled() run last, once
 * every action exists.
 */
#include "actions/ActionRegistry.h"

#include "actions/CaptureChoices.h"
#include "core/BusyGate.h"
#include "core/ProductInfo.h"
#include "settings/SettingValues.h"

#include <QAction>
#include <QActionGroup>

namespace pictoly {
namespace {

// Relies on the enum order: the six ids from Capture to CaptureFixedRegion, RepeatCapture
// included, are contiguous, so an id inserted between them becomes a capture command.
bool isCapture(ActionId id) {
  return id >= ActionId::Capture && id <= ActionId::CaptureFixedRegion;
}

}  // namespace

ActionRegistry::ActionRegistry(SettingValues& settings, BusyGate& gate, QObject* parent)
    : QObject(parent), m_settings(settings), m_gate(gate) {
  setObjectName(QStringLiteral("Actions"));
  const QString capture = choices::captureMenuCaption({});
  add(ActionId::Capture, capture, QStringLiteral("m_Snap"));
  // addTrayEntry connects to command(id).action, so the add() on the line above must come first or
  // the connection has no sender.
  addTrayEntry(ActionId::Capture, capture, QStringLiteral("TipMenuSnap"));
  // Started by hotkeys and the hand-off only; their texts are the hotkeys' own names.
  add(ActionId::RepeatCapture, QStringLiteral("重复最后捕捉"), QStringLiteral("m_SnapRepeat"));
  add(ActionId::CaptureWholeScreen, QStringLiteral("整个屏幕捕捉"), QStringLiteral("m_SnapWholeScreen"));
  add(ActionId::CaptureActiveWindow, QStringLiteral("活动窗口捕捉"), QStringLiteral("m_SnapActiveWindow"));
  add(ActionId::CaptureRegion, QStringLiteral("选定区域捕捉"), QStringLiteral("m_SnapRegion"));
  add(ActionId::CaptureFixedRegion, QStringLiteral("固定区域捕捉"), QStringLiteral("m_SnapFixedRegion"));

  // The main menu shows the keys of its window-wide shortcuts in the caption; the tray has none.
  add(ActionId::OpenImage, QStringLiteral("打开图像(&O)...\u3000\u3000\u3000\u3000Ctrl+O"), QStringLiteral("m_Open"));
  addTrayEntry(ActionId::OpenImage, QStringLiteral("打开图像(&O)..."), QStringLiteral("TipMenuOpen"));
  add(ActionId::OpenCaptureFolder, QStringLiteral("打开捕捉图像目录(&D)..."), QStringLiteral("m_OpenFolder"));
  add(ActionId::SkinSettings, QStringLiteral("皮肤设置(&K)..."), QStringLiteral("m_Skins"))
      ->setEnabled(false);  // the skin engine is not part of this build
  add(ActionId::MinimiseToTray, QStringLiteral("最小化到托盘(&M)"), QStringLiteral("m_MinToTray"));
  add(ActionId::ShowHideMainWindow, QStringLiteral("显示或隐藏主窗口"), QStringLiteral("m_ShowHide"));
  add(ActionId::Exit, QStringLiteral("退出 ") + applicationName() + QStringLiteral("(&X)"), QStringLiteral("m_Exit"));

  // The stored values 0 to 6 are the modes in their order.
  addChoices(
      {snapModeAction(SnapMode::WholeScreen), keys::SnapMode, 0, static_cast<int>(kSnapModeCount)},
      [](int value) { return choices::modeMenuCaption(snapModeOf(value).value()); }, QStringLiteral("m_SM%1"), false,
      QStringLiteral("tsm%1"));
  // Inverted: the tick shows the complement of the stored value, so a stored false shows as
  // ticked.
  addToggle(ActionId::WithMouse, QStringLiteral("包含光标(&I)"), QStringLiteral("TipMenuCursor"), keys::WithMouse,
            true);
  addChoices({outputAction(0), keys::OutMode, 0, choices::kOutputCount}, choices::outputMenuCaption,
             QStringLiteral("o_OT%1"), true);
  // It stays in its group, so showChoice still ticks it, unseen, when OutMode holds that value.
  action(outputAction(choices::kMailOutput))->setVisible(false);  // offered nowhere
  addToggle(ActionId::WithPreview, QStringLiteral("预览窗口(&W)"), QStringLiteral("TipMenuPreview"), keys::WithPreview,
            true);
  addToggle(ActionId::CaptureOnDoubleClick, QStringLiteral("双击托盘图标时捕捉(&C)"),
            QStringLiteral("Tip_DblClickCatch"), keys::DblClickCatch);
  addToggle(ActionId::DelayBeforeCapture, QStringLiteral("捕捉前进行延迟(&D)"), QStringLiteral("Tip_IsDelay"),
            keys::IsDelay);
  addToggle(ActionId::HideWhileCapturing, QStringLiteral("捕捉时隐藏") + applicationName() + QStringLiteral("窗口(&H)"),
            QStringLiteral("Tip_HideWin"), keys::HideWin);
  addToggle(ActionId::SoundAfterCapture, QStringLiteral("捕捉后播放提示声音(&T)"), QStringLiteral("Tip_PlayOK"),
            keys::PlayOK);
  addToggle(ActionId::Watermark, QStringLiteral("捕捉图像上添加水印(&M)"), QStringLiteral("Tip_isWM"), keys::isWM);
  addToggle(ActionId::AskFileName, QStringLiteral("输出图像文件时询问文件名称(&A)"), QStringLiteral("TipMenuCfmFN"),
            keys::IsConfirmFileName);
  addChoices({namingAction(0), keys::ImgMM, 0, 2}, choices::namingMenuCaption, QStringLiteral("TipMenuFN%1"), true);
  // first is 1, so formatAction(0) writes and ticks SaveType 1; for example, formatAction(2)
  // stands for SaveType 3.
  addChoices({formatAction(0), keys::SaveType, 1, 5}, choices::formatMenuCaption, QStringLiteral("TipMenuST%1"), true);

  add(ActionId::Help, QStringLiteral("在线帮助(&H)...\u3000F1"), QStringLiteral("m_Help"));
  addTrayEntry(ActionId::Help, QStringLiteral("在线帮助(&H)..."), QStringLiteral("TipMenuHelp"));
  add(ActionId::UpdateCheck, QStringLiteral("检查升级新版本(&U)..."), QStringLiteral("m_Update"));
  add(ActionId::About, QStringLiteral("关于 ") + applicationName() + QStringLiteral("(&A)..."),
      QStringLiteral("m_About"));
  addEditorCommands();

  connect(&m_gate, &BusyGate::changed, this, &ActionRegistry::updateEnabled);
  // Sets every tick from the stored values now that all toggles and choices are registered.
  showSettings();
  updateEnabled();
}

ActionRegistry::~ActionRegistry() = default;

void ActionRegistry::addToggle(ActionId id, const QString& text, const QString& name, BoolKey key, bool inverted) {
  QAction* toggle = add(id, text, name);
  toggle->setCheckable(true);
  connect(toggle, &QAction::triggered, this,
          [this, key, inverted](bool on) { m_settings.setBool(key, on != inverted); });
  m_toggles.append({id, key, inverted});
  // The lambda captures a copy of the Toggle rather than a reference into m_toggles, which later
  // appends may reallocate.
  m_settings.onChange(key, this, [this, toggle = m_toggles.last()] { showToggle(toggle); });
}

void ActionRegistry::addChoices(const Choice& choice, const std::function<QString(int)>& text,
                                const QString& namePattern, bool writes, const QString& trayNamePattern) {
  // The group makes the choices exclusive. The tray's entries get a group of their own, because an
  // action belongs to only one QActionGroup.
  auto* group = new QActionGroup(this);
  auto* trayGroup = trayNamePattern.isEmpty() ? nullptr : new QActionGroup(this);
  for (int i = 0; i < choice.count; ++i) {
    const auto id = static_cast<ActionId>(static_cast<int>(choice.id) + i);
    QAction* action = add(id, text(i), namePattern.arg(i), group);
    if (trayGroup) addTrayEntry(id, text(i), trayNamePattern.arg(i), trayGroup);
    const int value = choice.first + i;
    // Without writes, nothing stores the choice here; the command's handler, reached through
    // run(), has to write it.
    if (writes)
      connect(action, &QAction::triggered, this, [this, key = choice.key, value] { m_settings.setInt(key, value); });
  }
  m_choices.append(choice);
  // The choice is captured by value, for the same reason as the toggle's copy in addToggle.
  m_settings.onChange(choice.key, this, [this, choice] { showChoice(choice); });
}

QAction* ActionRegistry::create(ActionId id, ActionPlace place, const QString& text, const QString& name,
                                QActionGroup* group) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  if (group) {
    // Any action in a group is checkable; plain toggles are made checkable in addToggle instead.
    action->setCheckable(true);
    group->addAction(action);
  }
  // The handler is looked up only at trigger time, so it can be set with setHandler after
  // construction. Main and tray actions of one id share it and differ only in place.
  connect(action, &QAction::triggered, this, [this, id, place] { run(id, place); });
  return action;
}

QAction* ActionRegistry::add(ActionId id, const QString& text, const QString& name, QActionGroup* group) {
  // A second add() for the same id would replace the stored action without removing the first.
  command(id).action = create(id, ActionPlace::MainWindow, text, name, group);
  return command(id).action;
}

QAction* ActionRegistry::addTrayEntry(ActionId id, const QString& text, const QString& name, QActionGroup* group) {
  QAction* entry = create(id, ActionPlace::Tray, text, name, group);
  // The entry shows the command's tick: a choice from either side is seen on both.
  connect(command(id).action, &QAction::toggled, entry, &QAction::setChecked);
  command(id).trayEntry = entry;
  return entry;
}

QAction* ActionRegistry::action(ActionId id) const {
  return command(id).action;
}

QAction* ActionRegistry::trayAction(ActionId id) const {
  const Command& c = command(id);
  // Falls back to the main action, so callers can always put trayAction(id) into the tray menu.
  return c.trayEntry ? c.trayEntry : c.action;
}

void ActionRegistry::setHandler(ActionId id, std::function<void()> handler) {
  // Wraps a handler that ignores where the command came from.
  command(id).handler = [handler = std::move(handler)](ActionPlace) { handler(); };
}

void ActionRegistry::setPlacedHandler(ActionId id, std::function<void(ActionPlace)> handler) {
  command(id).handler = std::move(handler);
}

void ActionRegistry::trigger(ActionId id) {
  // Hotkeys go through here, so a disabled capture does not run even though the key was pressed.
  if (action(id)->isEnabled()) action(id)->trigger();
}

void ActionRegistry::run(ActionId id, ActionPlace place) {
  // A copy: the handler may replace itself.
  const auto handler = command(id).handler;
  if (handler) handler(place);
}

void ActionRegistry::setCaptureInProgress(bool inProgress) {
  m_captureInProgress = inProgress;
  updateEnabled();
}

void ActionRegistry::updateEnabled() {
  const bool open = m_gate.isOpen();
  // Walks every id but changes only the capture commands and show/hide. All others skip via
  // continue, so states set elsewhere, such as SkinSettings disabled, are never overwritten.
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto id = static_cast<ActionId>(i);
    bool enabled = true;
    if (isCapture(id)) {
      // A capture asked for during a capture's delay starts the delay again.
      enabled = open;
    } else if (id == ActionId::ShowHideMainWindow) {
      enabled = open && !m_captureInProgress;
    } else {
      continue;
    }
    // Both the main action and any tray entry get the same enabled state.
    for (QAction* a : {m_commands[i].action, m_commands[i].trayEntry})
      if (a) a->setEnabled(enabled);
  }
}

void ActionRegistry::setGlobalHotkeyText(const QString& text) {
  const QString caption = choices::captureMenuCaption(text);
  action(ActionId::Capture)->setText(caption);
  // For Capture this is its own tray entry, so both captions name the hotkey.
  trayAction(ActionId::Capture)->setText(caption);
}

void ActionRegistry::showSettings() {
  for (const Toggle& toggle : m_toggles) showToggle(toggle);
  for (const Choice& choice : m_choices) showChoice(choice);
}

void ActionRegistry::setChecked(ActionId id, bool checked) {
  action(id)->setChecked(checked);
  if (QAction* entry = command(id).trayEntry) entry->setChecked(checked);
}

void ActionRegistry::showToggle(const Toggle& toggle) {
  // With WithMouse inverted and a stored true, the tick is cleared.
  setChecked(toggle.id, m_settings.boolValue(toggle.key) != toggle.inverted);
}

void ActionRegistry::showChoice(const Choice& choice) {
  // For example, SaveType 3 with first 1 ticks only i = 2 (formatAction(2)) and clears the other
  // four. A value outside the range ticks none.
  const int value = m_settings.intValue(choice.key);
  for (int i = 0; i < choice.count; ++i)
    setChecked(static_cast<ActionId>(static_cast<int>(choice.id) + i), value == choice.first + i);
}

}  // namespace pictoly
