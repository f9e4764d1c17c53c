/*
 * Keeps each hotkey's enabled state and combo in m_hotkeys, mirrored to five settings keys per
 * hotkey, and registers them with GlobalHotkeys under ids 0 to 5. Start-up loads and registers
 * each hotkey. apply() first rejects a set holding a duplicate. It then, for each changed hotkey,
 * releases the old combo, registers the new one and saves it, putting the old combo back on a
 * conflict.
 */
#include "hotkeys/HotkeyManager.h"

#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "platform/GlobalHotkeys.h"
#include "settings/Settings.h"

#include <QSet>
#include <initializer_list>

namespace pictoly {

namespace {

// Converts a hotkey index to the size_t the arrays and the settings key tables take.
std::size_t at(int n) {
  return static_cast<std::size_t>(n);
}

}  // namespace

HotkeyManager::HotkeyManager(Settings& settings, GlobalHotkeys& hotkeys, Messenger& messenger, QObject* parent)
    : QObject(parent), m_settings(settings), m_globalHotkeys(hotkeys), m_messenger(messenger) {}

QString HotkeyManager::conflictMessage(int hotkey) {
  return QStringLiteral("热键冲突，注册紫晶鹿截屏 ") + hotkeyCatalogue().at(at(hotkey)).name +
         QStringLiteral(" 失败，请选择一个其它热键。");
}

QString HotkeyManager::duplicateMessage() {
  return QStringLiteral("热键注册失败，热键设置不能相同，请修改后重试。");
}

QString HotkeyManager::defaultsQuestion() {
  return QStringLiteral("所有热键都将恢复为默认值，是否继续？");
}

QString HotkeyManager::modeHotkeyText(SnapMode mode) const {
  // The first enabled hotkey whose action has that fixed mode wins; actions without a fixed mode
  // never match.
  for (int n = 0; n < kHotkeyCount; ++n) {
    const Hotkey& key = hotkey(n);
    if (key.enabled && captureModeOf(hotkeyCatalogue()[static_cast<std::size_t>(n)].action) == mode)
      return hotkeyText(key.combo);
  }
  return {};
}

HotkeyAction HotkeyManager::actionOf(int id) {
  return hotkeyCatalogue().at(at(id)).action;
}

void HotkeyManager::load(int n) {
  for (const char* key :
       std::initializer_list<const char*>{keys::HotKeyOK[at(n)], keys::HotKeyCtrl[at(n)], keys::HotKeyShift[at(n)],
                                          keys::HotKeyAlt[at(n)], keys::HotKeyItem[at(n)]}) {
    m_settings.refresh(key);
  }
  Hotkey& hotkey = m_hotkeys[at(n)];
  hotkey.enabled = m_settings.boolValue(keys::HotKeyOK[at(n)]);
  hotkey.combo.ctrl = m_settings.boolValue(keys::HotKeyCtrl[at(n)]);
  hotkey.combo.shift = m_settings.boolValue(keys::HotKeyShift[at(n)]);
  hotkey.combo.alt = m_settings.boolValue(keys::HotKeyAlt[at(n)]);
  const int key = m_settings.intValue(keys::HotKeyItem[at(n)]);
  // A key outside the list is not one the pages can show: fall back to the default key.
  hotkey.combo.key = key >= 0 && key < kHotkeyKeyCount ? key : hotkeyCatalogue()[at(n)].defaultKey;
}

void HotkeyManager::registerAtStartup() {
  for (int n = 0; n < kHotkeyCount; ++n) {
    load(n);
    Hotkey& hotkey = m_hotkeys[at(n)];
    // "无" with the hotkey on has nothing to register: it is simply off.
    if (hotkey.combo.key == kNoKey) hotkey.enabled = false;
    // A failed registration is not saved, so the settings keep the hotkey on while it stays off
    // for this run.
    if (!hotkey.enabled || registerCombo(n, hotkey.combo)) continue;
    hotkey.enabled = false;
    m_conflict = true;
    warn(conflictMessage(n));
  }
}

HotkeyManager::Controls HotkeyManager::controls() const {
  Controls result;
  for (int n = 0; n < kHotkeyCount; ++n) result[at(n)] = m_hotkeys[at(n)].combo;
  return result;
}

// No keysym means "无", and that case releases id n instead of registering it.
bool HotkeyManager::registerCombo(int n, const HotkeyCombo& combo) {
  const std::optional<quint32> keysym = hotkeyKeysym(combo.key);
  if (!keysym) return m_globalHotkeys.unregisterHotkey(n);
  return m_globalHotkeys.registerHotkey(n, combo.modifiers(), *keysym);
}

HotkeyManager::ApplyResult HotkeyManager::apply(Controls& controls) {
  // Hotkeys set to "无" are off and never collide with each other.
  QSet<QString> seen;
  // Each combo is keyed by its four numbers: Ctrl+Shift with key 2 gives "1102". The whole set is
  // checked before anything is registered, so a duplicate changes nothing.
  for (const HotkeyCombo& combo : controls) {
    if (combo.key == kNoKey) continue;
    const QString text =
        QStringLiteral("%1%2%3%4").arg(int(combo.ctrl)).arg(int(combo.shift)).arg(int(combo.alt)).arg(combo.key);
    if (seen.contains(text)) {
      warn(duplicateMessage());
      return {ApplyOutcome::Duplicate, 0};
    }
    seen.insert(text);
  }

  for (int n = 0; n < kHotkeyCount; ++n) {
    Hotkey& hotkey = m_hotkeys[at(n)];
    HotkeyCombo& wanted = controls[at(n)];
    // Only what the user changed: a hotkey that start-up switched off stays off until its combo changes,
    // or the same conflict would come back on every apply and keep the page from being left.
    if (wanted == hotkey.combo) continue;

    if (wanted.key == kNoKey) {
      // If the release fails, the hotkey keeps its state and is not saved; its combo still
      // differs, so the next apply tries again.
      if (hotkey.enabled && !m_globalHotkeys.unregisterHotkey(n)) continue;
      // The cleared combo is written back into the caller's controls, so the page then shows its
      // boxes unticked.
      wanted = HotkeyCombo{};
      hotkey = Hotkey{false, wanted};
      save(n);
      continue;
    }

    const Hotkey previous = hotkey;
    // The old combo is released before the new one is tried; on failure it is registered again, so
    // the hotkey keeps working as before.
    if (previous.enabled) m_globalHotkeys.unregisterHotkey(n);
    if (!registerCombo(n, wanted)) {
      if (previous.enabled) registerCombo(n, previous.combo);
      warn(conflictMessage(n));
      // Hotkeys after this one are not looked at; those before it in this loop stay registered and
      // saved.
      return {ApplyOutcome::Conflict, n};
    }
    hotkey = Hotkey{true, wanted};
    save(n);
  }
  return {};
}

HotkeyManager::ApplyResult HotkeyManager::applyDefaults(Controls& controls) {
  // The defaults go through apply, so only hotkeys that differ from their defaults are registered
  // and saved.
  for (int n = 0; n < kHotkeyCount; ++n) controls[at(n)] = defaultHotkeyCombo(n);
  return apply(controls);
}

void HotkeyManager::unregisterAll() {
  for (int n = 0; n < kHotkeyCount; ++n) {
    // Only enabled hotkeys are registered, so only they are released.
    if (m_hotkeys[at(n)].enabled) m_globalHotkeys.unregisterHotkey(n);
  }
}

void HotkeyManager::save(int n) {
  const Hotkey& hotkey = m_hotkeys[at(n)];
  m_settings.setBool(keys::HotKeyOK[at(n)], hotkey.enabled);
  m_settings.setBool(keys::HotKeyCtrl[at(n)], hotkey.combo.ctrl);
  m_settings.setBool(keys::HotKeyShift[at(n)], hotkey.combo.shift);
  m_settings.setBool(keys::HotKeyAlt[at(n)], hotkey.combo.alt);
  m_settings.setInt(keys::HotKeyItem[at(n)], hotkey.combo.key);
  // Emitted once per saved hotkey: an apply that changes three hotkeys emits three times.
  emit hotkeysChanged();
}

void HotkeyManager::warn(const QString& text) {
  m_messenger.show(MessageIcon::Warning, productName(), text);
}

}  // namespace pictoly
