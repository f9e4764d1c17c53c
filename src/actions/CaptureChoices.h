#pragma once

#include "core/SnapMode.h"

#include <QString>
#include <QStringList>

namespace pictoly {

// The texts of the capture choices, shared by the main window, its menus and the tray menu.
namespace choices {

inline constexpr int kOutputCount = 5;  // OutMode 0 to 4
inline constexpr int kPageCount = 7;    // the settings pages
inline constexpr int kMailOutput = 3;   // offered nowhere
inline constexpr int kHotkeyPage = 2;

// Captions of the mode buttons `CmdSM`; the whole-screen one changes with the monitor choice.
QString modeButtonCaption(SnapMode mode);
// Entries of the mode menus `m_SM` and `tsm`.
QString modeMenuCaption(SnapMode mode);
// Status-line hints of the mode buttons; the web page mode's names the browser it opens.
inline const QString kDefaultWebBrowser = QStringLiteral("IE浏览器");
QString modeHint(SnapMode mode, const QString& webBrowser = kDefaultWebBrowser);
// Tooltips of the capture button and the mode buttons: the hint, then the hotkey that does the same
// when one is on ("" for none).
QString captureButtonTip(const QString& hotkeyText);
QString modeButtonTip(SnapMode mode, const QString& hotkeyText, const QString& webBrowser = kDefaultWebBrowser);
// Entries of the output menus `o_OT` and `tot`.
QString outputMenuCaption(int output);
// Tab labels, the entries of `o_Tab` that select the same pages, and the tabs' hints.
QString pageTab(int page);
QString pageMenuCaption(int page);
QString pageHint(int page);
// The tray's format entries `TipMenuST` (SaveType 1 to 5 at index 0 to 4) and naming rules `TipMenuFN`.
QString formatMenuCaption(int index);
QString namingMenuCaption(int rule);

// The status line's default text for a global hotkey text ("" when none is set).
QString defaultStatusText(const QString& globalHotkeyText);
// The capture entry of the menus: "捕捉图像(&C)" with the hotkey after an ideographic space.
QString captureMenuCaption(const QString& globalHotkeyText);

}  // namespace choices
}  // namespace pictoly
