/*
 * Maps capture modes, outputs, settings pages, image formats and naming rules to their display
 * texts, each taken from a fixed table by position. Tooltips and status texts are built on top of
 * these tables. Mode hints get the browser name swapped in, and the hotkey text is appended when
 * one is set. Page hints are cut from the page menu captions rather than kept in a table of their
 * own.
 */
#include "actions/CaptureChoices.h"

#include <array>

namespace pictoly::choices {
namespace {

template <size_t N>
QString pick(const std::array<const char*, N>& texts, int index) {
  // An index outside the table gives an empty string instead of reading past its end, e.g.
  // outputMenuCaption(5) or pageTab(-1) both return "".
  if (index < 0 || index >= static_cast<int>(N)) return {};
  return QString::fromUtf8(texts[static_cast<size_t>(index)]);
}

// This overload does no range check of its own: it relies on snapModeIndex giving a position
// inside the kSnapModeCount table.
QString pick(const std::array<const char*, kSnapModeCount>& texts, SnapMode mode) {
  return QString::fromUtf8(texts[snapModeIndex(mode)]);
}

}  // namespace

QString modeButtonCaption(SnapMode mode) {
  static constexpr std::array<const char*, kSnapModeCount> kTexts = {"整个屏幕", "活动窗口", "选定区域", "固定区域",
                                                                     "选定控件", "选定菜单", "选定网页"};
  return pick(kTexts, mode);
}

QString modeMenuCaption(SnapMode mode) {
  static constexpr std::array<const char*, kSnapModeCount> kTexts = {
      "整个屏幕(&S)", "活动窗口(&W)", "选定区域(&R)", "固定区域(&F)", "选定控件(&O)", "选定菜单(&M)", "选定网页(&B)"};
  return pick(kTexts, mode);
}

QString modeHint(SnapMode mode, const QString& webBrowser) {
  static constexpr std::array<const char*, kSnapModeCount> kTexts = {
      "设置捕捉范围为整个屏幕",
      "设置捕捉范围为活动窗口",
      "设置捕捉范围为选定区域",
      "设置捕捉范围为固定区域",
      "设置捕捉范围为选定控件",
      "设置捕捉范围为选定菜单",
      "设置捕捉范围为选定网页，并打开IE浏览器以便后续从中捕捉网页"};
  QString hint = pick(kTexts, mode);
  // Only the web page hint names the browser. Replacing the default name keeps the rest of the
  // sentence, so passing kDefaultWebBrowser leaves the hint as written.
  if (mode == SnapMode::WebPage) hint.replace(kDefaultWebBrowser, webBrowser);
  return hint;
}

namespace {
QString withHotkey(const QString& tip, const QString& hotkeyText) {
  // An empty hotkey text leaves the tip alone. Otherwise the hotkey goes on a new line after the
  // "热键：" label.
  return hotkeyText.isEmpty() ? tip : tip + QStringLiteral("\n热键：") + hotkeyText;
}
}  // namespace

QString captureButtonTip(const QString& hotkeyText) {
  return withHotkey(QStringLiteral("捕捉图像"), hotkeyText);
}

QString modeButtonTip(SnapMode mode, const QString& hotkeyText, const QString& webBrowser) {
  return withHotkey(modeHint(mode, webBrowser), hotkeyText);
}

QString outputMenuCaption(int output) {
  static constexpr std::array<const char*, kOutputCount> kTexts = {"文件(&F)", "剪贴板(&C)", "画图(&P)", "邮件(&M)",
                                                                   "打印机(&R)"};
  return pick(kTexts, output);
}

QString pageTab(int page) {
  static constexpr std::array<const char*, kPageCount> kTexts = {"历史", "常规", "热键", "存储",
                                                                 "打印", "高级", "工具"};
  return pick(kTexts, page);
}

QString pageMenuCaption(int page) {
  static constexpr std::array<const char*, kPageCount> kTexts = {
      "捕捉历史(&I)", "常规选项(&G)", "热键选项(&H)", "存储选项(&S)", "打印选项(&P)", "高级选项(&A)", "实用工具(&T)"};
  return pick(kTexts, page);
}

QString pageHint(int page) {
  QString caption = pageMenuCaption(page);
  // The hint is the menu caption up to its "(", which drops the mnemonic, e.g. "捕捉历史(&I)" gives
  // "捕捉历史". An out-of-range page gives an empty caption, and left(-1) keeps that empty string.
  return caption.left(caption.indexOf(QLatin1Char('(')));
}

QString formatMenuCaption(int index) {
  static constexpr std::array<const char*, 5> kTexts = {"BMP 格式(&B)", "GIF 格式(&G)", "JPG 格式(&J)", "PNG 格式(&P)",
                                                        "TIF 格式(&T)"};
  return pick(kTexts, index);
}

QString namingMenuCaption(int rule) {
  static constexpr std::array<const char*, 2> kTexts = {"根据时间自动命名(&T)", "根据模板自动命名(&M)"};
  return pick(kTexts, rule);
}

QString defaultStatusText(const QString& globalHotkeyText) {
  if (globalHotkeyText.isEmpty()) return QStringLiteral("按下捕捉按钮进行捕捉");
  // The hotkey text is spliced into the sentence with no spaces around it.
  return QStringLiteral("按下全局捕捉热键") + globalHotkeyText + QStringLiteral("进行捕捉");
}

QString captureMenuCaption(const QString& globalHotkeyText) {
  // With an empty hotkey text the caption still ends in the ideographic space.
  return QStringLiteral("捕捉图像(&C)\u3000") + globalHotkeyText;
}

}  // namespace pictoly::choices
