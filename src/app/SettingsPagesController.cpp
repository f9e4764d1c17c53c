/*
 * Builds the main window's settings pages in tab order, each parented to the main window, which
 * owns them. It wires the hotkey page's leave guard and the storage page's reloads, and keeps the
 * hotkey texts of the status line, the action entries and the button tooltips in step with the
 * hotkey manager. build() must run before openStartPage() and the page accessors, which
 * dereference the stored page pointers.
 */
#include "app/SettingsPagesController.h"

#include "actions/ActionRegistry.h"
#include "actions/CaptureChoices.h"
#include "app/MainFrm.h"
#include "capture/MonitorTable.h"
#include "core/Prompter.h"
#include "history/HistoryPage.h"
#include "hotkeys/HotkeyManager.h"
#include "hotkeys/HotkeyPage.h"
#include "output/CaptureSaver.h"
#include "output/StoragePage.h"
#include "pages/AdvancedPage.h"
#include "pages/GeneralPage.h"
#include "pages/PrintPage.h"
#include "platform/ScreenSource.h"
#include "settings/Settings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace pictoly {

SettingsPagesController::SettingsPagesController(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)) {}

void SettingsPagesController::build() {
  // m_historyPage is the first pointer set, so a second call returns at once and no page is added
  // twice.
  if (m_historyPage) return;
  MainFrm& frm = m_parts.mainFrm;
  m_historyPage = new HistoryPage(m_parts.history, m_parts.settings, m_parts.messenger, m_parts.prompter,
                                  m_parts.fileManager, m_parts.launcher, &frm);
  frm.addPage(m_historyPage);
  frm.addPage(new GeneralPage(
      m_parts.settings, m_parts.gate, [this] { return desktopSize(); }, {}, &frm));
  addHotkeyPage();
  m_storagePage = new StoragePage(m_parts.settings, m_parts.namer, m_parts.fileDialogs, m_parts.messenger,
                                  m_parts.launcher, m_parts.gate, &frm);
  frm.addPage(m_storagePage);
  frm.addPage(new PrintPage(m_parts.settings, &frm));
  m_advancedPage = new AdvancedPage(m_parts.settings, m_parts.autostart, m_parts.programPath, &frm);
  frm.addPage(m_advancedPage);
  // The storage choices change from the tray menu and the save dialog too.
  connect(&m_parts.saver, &CaptureSaver::storageSettingsChanged, m_storagePage, &StoragePage::reload);
  m_parts.settings.onChange({keys::ImgMM, keys::SaveType, keys::IsConfirmFileName, keys::GrayScaleImg}, this,
                            [this] { m_storagePage->reload(); });
  refreshHotTip();
}

void SettingsPagesController::addHotkeyPage() {
  MainFrm& frm = m_parts.mainFrm;
  // Without a hotkey manager the hotkey tab still exists, holding only a centred notice, so the
  // tabs after it keep their places.
  if (!m_parts.hotkeys) {
    auto* none = new QLabel(QStringLiteral("没有可用的 X 显示服务器，全局热键不可用。"), &frm);
    none->setAlignment(Qt::AlignCenter);
    frm.addPage(none);
    return;
  }
  m_hotkeyPage = new HotkeyPage(*m_parts.hotkeys, m_parts.prompter, &frm);
  frm.addPage(m_hotkeyPage);
  // Leaving the page applies what was changed; a conflict keeps the page.
  HotkeyPage* page = m_hotkeyPage;
  frm.setLeaveGuard(choices::kHotkeyPage, [page] {
    if (page->hasUnappliedChanges()) page->apply();
    // The guard lets the page change only when nothing is left unapplied; when apply() fails on a
    // conflict, the changes remain and the page stays.
    return !page->hasUnappliedChanges();
  });
  connect(m_parts.hotkeys, &HotkeyManager::hotkeysChanged, this, &SettingsPagesController::refreshHotTip);
}

void SettingsPagesController::openStartPage(bool hotkeyConflict) {
  // A conflict when there is no hotkey page also falls through to the last page.
  if (m_hotkeyPage && hotkeyConflict) {
    m_hotkeyPage->setApplyEnabled(true);
    m_parts.mainFrm.selectPage(choices::kHotkeyPage);
  } else {
    m_parts.mainFrm.selectPage(choices::kPageCount - 1);
  }
}

void SettingsPagesController::refreshHotTip() {
  const HotkeyManager* hotkeys = m_parts.hotkeys;
  const QString text = hotkeys ? hotkeys->globalHotkeyText() : QString();
  m_parts.mainFrm.setGlobalHotkeyText(text);
  m_parts.actions.setGlobalHotkeyText(text);
  PerSnapMode<QString> modeHotkeys;
  // Without a hotkey manager each mode's entry is left default-constructed.
  for (const SnapMode mode : allSnapModes())
    if (hotkeys) modeHotkeys[mode] = hotkeys->modeHotkeyText(mode);
  m_parts.mainFrm.setHotkeyTips(text, modeHotkeys);
}

QSize SettingsPagesController::desktopSize() const {
  if (m_parts.screen) return MonitorTable(m_parts.screen->monitors()).screenRect().size();
  const QScreen* primary = QGuiApplication::primaryScreen();
  // With no screen source and no primary screen, a 1 by 1 size is returned instead of an empty
  // one.
  return primary ? primary->size() : QSize(1, 1);
}

}  // namespace pictoly
