/*
 * Holds the fixed data of the six hotkeys and of their 51-entry key list, and converts between
 * list indexes, X keysyms and display text. The list runs A to Z (0-25), 1 to 9 then 0 (26-35), F1
 * to F12 (36-47), PrtScr (48), the grave accent (49) and "无" (50). The index constants and the
 * text list must keep that order, because hotkeyKeysym computes keysyms from the index.
 */
#include "hotkeys/HotkeyCatalogue.h"

namespace pictoly {

namespace {

// X keysyms of the key list (the values of X11/keysymdef.h; logic code does not include X headers).
constexpr quint32 kKeysymA = 0x61;  // lower-case letters: what the keyboard mapping lists first
constexpr quint32 kKeysym0 = 0x30;
constexpr quint32 kKeysymF1 = 0xffbe;
constexpr quint32 kKeysymPrint = 0xff61;
constexpr quint32 kKeysymGrave = 0x60;

// Each constant is the list index where its group starts, or the index of a single key.
constexpr int kFirstDigit = 26;  // "1" to "9", then "0"
constexpr int kZero = 35;
constexpr int kFirstFunction = 36;
constexpr int kPrintScreen = 48;
constexpr int kGrave = 49;

}  // namespace

GlobalHotkeys::Modifiers HotkeyCombo::modifiers() const {
  GlobalHotkeys::Modifiers result;
  if (alt) result |= GlobalHotkeys::Alt;
  if (ctrl) result |= GlobalHotkeys::Ctrl;
  if (shift) result |= GlobalHotkeys::Shift;
  return result;
}

// The default keys are key list indexes: 2 is "C", 17 is "R", and 26 to 29 are "1" to "4".
const std::array<HotkeyInfo, kHotkeyCount>& hotkeyCatalogue() {
  static const std::array<HotkeyInfo, kHotkeyCount> catalogue{{
      {QStringLiteral("全局捕捉热键"), QStringLiteral("全局捕捉热键："), QStringLiteral("通用捕捉热键"), 2,
       HotkeyAction::CaptureCurrentMode},
      {QStringLiteral("重复最后捕捉热键"), QStringLiteral("重复最后捕捉："), QStringLiteral("通用捕捉热键"), 17,
       HotkeyAction::RepeatLastCapture},
      {QStringLiteral("整个屏幕捕捉热键"), QStringLiteral("整个屏幕捕捉："), QStringLiteral("专用捕捉热键"), 26,
       HotkeyAction::CaptureFullScreen},
      {QStringLiteral("活动窗口捕捉热键"), QStringLiteral("活动窗口捕捉："), QStringLiteral("专用捕捉热键"), 27,
       HotkeyAction::CaptureActiveWindow},
      {QStringLiteral("选定区域捕捉热键"), QStringLiteral("选定区域捕捉："), QStringLiteral("专用捕捉热键"), 28,
       HotkeyAction::CaptureSelectedRegion},
      {QStringLiteral("固定区域捕捉热键"), QStringLiteral("固定区域捕捉："), QStringLiteral("专用捕捉热键"), 29,
       HotkeyAction::CaptureFixedRegion},
  }};
  return catalogue;
}

HotkeyCombo defaultHotkeyCombo(int hotkey) {
  // The brace order is ctrl, shift, alt, key, so this is Ctrl+Shift without Alt; at() throws for a
  // hotkey outside 0 to 5.
  return {true, true, false, hotkeyCatalogue().at(static_cast<std::size_t>(hotkey)).defaultKey};
}

const QStringList& hotkeyKeyTexts() {
  // Built once by the lambda on first use; every later call returns the same list.
  static const QStringList texts = [] {
    QStringList list;
    for (char c = 'A'; c <= 'Z'; ++c) list.append(QString(QLatin1Char(c)));
    for (char c = '1'; c <= '9'; ++c) list.append(QString(QLatin1Char(c)));
    list.append(QStringLiteral("0"));
    for (int f = 1; f <= 12; ++f) list.append(QStringLiteral("F%1").arg(f));
    list.append(QStringLiteral("PrtScr"));
    list.append(QStringLiteral("`"));
    list.append(QStringLiteral("无"));
    return list;
  }();
  return texts;
}

std::optional<quint32> hotkeyKeysym(int key) {
  if (key < 0 || key >= kNoKey) return std::nullopt;
  const auto index = static_cast<quint32>(key);
  // Letters map to lower-case keysyms: index 2 gives kKeysymA + 2.
  if (key < kFirstDigit) return kKeysymA + index;
  // Index 26 gives kKeysym0 + 1 ("1") and index 34 gives kKeysym0 + 9, so "0" comes last in the
  // list but first among the keysyms.
  if (key < kZero) return kKeysym0 + 1 + (index - kFirstDigit);
  if (key == kZero) return kKeysym0;
  // F keys: index 36 gives kKeysymF1 and index 47 gives kKeysymF1 + 11.
  if (key < kPrintScreen) return kKeysymF1 + (index - kFirstFunction);
  // Only indexes 48 and 49 are left here.
  return key == kGrave ? kKeysymGrave : kKeysymPrint;
}

QString hotkeyText(const HotkeyCombo& combo) {
  if (combo.key < 0 || combo.key >= kNoKey) return {};
  QString text;
  // The text lists Ctrl, Shift, Alt in that fixed order: Ctrl+Alt with key 2 gives
  // "<CTRL><ALT><C>".
  if (combo.ctrl) text += QStringLiteral("<CTRL>");
  if (combo.shift) text += QStringLiteral("<SHIFT>");
  if (combo.alt) text += QStringLiteral("<ALT>");
  return text + u'<' + hotkeyKeyTexts().at(combo.key) + u'>';
}

std::optional<SnapMode> captureModeOf(HotkeyAction action) {
  switch (action) {
    case HotkeyAction::CaptureFullScreen:
      return SnapMode::WholeScreen;
    case HotkeyAction::CaptureActiveWindow:
      return SnapMode::ActiveWindow;
    case HotkeyAction::CaptureSelectedRegion:
      return SnapMode::Region;
    case HotkeyAction::CaptureFixedRegion:
      return SnapMode::FixedRegion;
    case HotkeyAction::CaptureCurrentMode:
    case HotkeyAction::RepeatLastCapture:
      break;
  }
  return std::nullopt;
}

}  // namespace pictoly
