/*
 * Builds the main window from shared actions taken from ActionRegistry: the menus, a capture
 * button, and one checkable button per snap mode that mirrors its action. A tab widget's last tab
 * is always the tools page, and addPage inserts other pages before it. Every page change passes
 * through onPageChanged, which asks the leaving page's guard, ticks the page's menu entry and
 * stores the index as SelTabIndex. One status label shows hints and falls back to a default text
 * built from the global hotkey. Closing only asks to exit or goes to the tray.
 */
#include "app/MainFrm.h"

#include "actions/ActionRegistry.h"
#include "app/AppIcon.h"
#include "app/ModeIcons.h"
#include "core/ProductInfo.h"
#include "output/DropRules.h"
#include "settings/SettingValues.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>

namespace pictoly {

MainFrm::MainFrm(SettingValues& settings, ActionRegistry& actions, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_actions(actions) {
  setObjectName(QStringLiteral("MainFrm"));
  setWindowTitle(productName());
  setWindowIcon(appIcon());
  setAcceptDrops(true);
  // Menus come first because they fill m_pageActions, which onPageChanged ticks.
  buildMenus();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  buildCaptureButtons(central, layout);
  m_pages = new QTabWidget(central);
  m_pages->setObjectName(QStringLiteral("Pages"));
  m_pages->tabBar()->setMouseTracking(true);
  m_pages->tabBar()->installEventFilter(this);
  layout->addWidget(m_pages, 1);
  setCentralWidget(central);
  // The tools page is added before currentChanged is connected, so the first tab becoming current
  // reaches no handler and writes no SelTabIndex.
  addToolsPage();
  connect(m_pages, &QTabWidget::currentChanged, this, &MainFrm::onPageChanged);
  // Ctrl+Tab goes round the pages wherever the focus is, after the last comes the first.
  auto* nextPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  nextPage->setContext(Qt::WindowShortcut);
  connect(nextPage, &QShortcut::activated, this,
          [this] { selectPage((m_pages->currentIndex() + 1) % std::max(1, m_pages->count())); });

  m_statusLine = new QLabel(this);
  m_statusLine->setObjectName(QStringLiteral("Sb1"));
  statusBar()->addWidget(m_statusLine, 1);
  statusBar()->setSizeGripEnabled(false);
  // Sets m_defaultStatus, which the status-tip and tab-hint code fall back to, before any hint can
  // arrive.
  setGlobalHotkeyText({});

  resize(640, 520);
  // Centred on the primary monitor, never astride two.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void MainFrm::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->addActions({m_actions.action(ActionId::Capture), m_actions.action(ActionId::OpenImage),
                    m_actions.action(ActionId::OpenCaptureFolder)});
  file->addSeparator();
  file->addActions({m_actions.action(ActionId::MinimiseToTray), m_actions.action(ActionId::Exit)});
  // The caption carries the key for the eye; the shortcut itself is window-wide.
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] { m_actions.trigger(ActionId::OpenImage); });

  QMenu* input = menuBar()->addMenu(QStringLiteral("输入(&I)"));
  for (const SnapMode mode : allSnapModes()) input->addAction(m_actions.action(snapModeAction(mode)));
  input->addSeparator();
  input->addAction(m_actions.action(ActionId::WithMouse));

  QMenu* output = menuBar()->addMenu(QStringLiteral("输出(&O)"));
  for (int out = 0; out < choices::kOutputCount; ++out) output->addAction(m_actions.action(outputAction(out)));
  output->addSeparator();
  output->addAction(m_actions.action(ActionId::WithPreview));

  QMenu* options = menuBar()->addMenu(QStringLiteral("选项(&P)"));
  auto* pages = new QActionGroup(this);
  // One checkable entry is made for each page index from 0 to kPageCount − 1. The QActionGroup
  // makes them exclusive, and m_pageActions keeps them by index.
  for (int page = 0; page < choices::kPageCount; ++page) {
    QAction* action = options->addAction(choices::pageMenuCaption(page));
    action->setObjectName(QStringLiteral("o_Tab%1").arg(page));
    action->setCheckable(true);
    pages->addAction(action);
    connect(action, &QAction::triggered, this, [this, page] { selectPage(page); });
    m_pageActions[static_cast<size_t>(page)] = action;
  }
  options->addSeparator();
  options->addAction(m_actions.action(ActionId::SkinSettings));

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  help->addAction(m_actions.action(ActionId::Help));
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] { m_actions.trigger(ActionId::Help); });
  help->addSeparator();
  help->addActions({m_actions.action(ActionId::UpdateCheck), m_actions.action(ActionId::About)});
}

void MainFrm::buildCaptureButtons(QWidget* parent, QBoxLayout* layout) {
  auto* row = new QHBoxLayout();
  // The capture button stands apart from the mode buttons: larger, bold, its own icon, a rule between.
  auto* capture = new QPushButton(captureButtonIcon(), QStringLiteral("捕捉"), parent);
  capture->setObjectName(QStringLiteral("CmdSnap"));
  capture->setStatusTip(QStringLiteral("捕捉图像"));
  capture->setToolTip(choices::captureButtonTip({}));
  capture->setIconSize(QSize(32, 32));
  QFont bold = capture->font();
  bold.setBold(true);
  capture->setFont(bold);
  capture->setMinimumSize(96, 56);
  connect(capture, &QPushButton::clicked, this, [this] { m_actions.trigger(ActionId::Capture); });
  row->addWidget(capture);
  m_captureButton = capture;
  auto* rule = new QFrame(parent);
  rule->setFrameShape(QFrame::VLine);
  rule->setFrameShadow(QFrame::Sunken);
  row->addWidget(rule);
  auto* group = new QButtonGroup(this);
  for (const SnapMode mode : allSnapModes()) {
    auto* button = new QPushButton(modeIcon(mode), choices::modeButtonCaption(mode), parent);
    button->setObjectName(QStringLiteral("CmdSM%1").arg(snapModeValue(mode)));
    button->setStatusTip(choices::modeHint(mode));
    button->setToolTip(choices::modeButtonTip(mode, {}));
    button->setIconSize(QSize(24, 24));
    button->setCheckable(true);
    button->setMinimumHeight(56);
    group->addButton(button, snapModeValue(mode));
    row->addWidget(button);
    m_modeButtons[mode] = button;
    // The button is a face of the mode's command: it shows its tick and chooses it.
    QAction* action = m_actions.action(snapModeAction(mode));
    // isChecked is copied first because toggled only reports later changes.
    button->setChecked(action->isChecked());
    connect(action, &QAction::toggled, button, &QPushButton::setChecked);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
  }
  layout->addLayout(row);
}

void MainFrm::addToolsPage() {
  auto* tools = new QWidget(m_pages);
  tools->setObjectName(QStringLiteral("ToolsPage"));
  auto* layout = new QVBoxLayout(tools);
  auto* screenTest = new QPushButton(QStringLiteral("屏幕检测工具"), tools);
  screenTest->setObjectName(QStringLiteral("CmdScreenTest"));
  screenTest->setStatusTip(QStringLiteral("检测显示器的坏点、亮点和色彩"));
  connect(screenTest, &QPushButton::clicked, this, &MainFrm::screenTestRequested);
  layout->addWidget(screenTest, 0, Qt::AlignLeft);
  auto* colourPicker = new QPushButton(QStringLiteral("屏幕取色工具"), tools);
  colourPicker->setObjectName(QStringLiteral("CmdGetColor"));
  colourPicker->setStatusTip(QStringLiteral("取得屏幕上任意一点的颜色值"));
  connect(colourPicker, &QPushButton::clicked, this, &MainFrm::colourPickerRequested);
  layout->addWidget(colourPicker, 0, Qt::AlignLeft);
  layout->addStretch(1);
  // The tools tab takes the caption of the last page index, since it always stays last.
  m_pages->addTab(tools, choices::pageTab(choices::kPageCount - 1));
}

void MainFrm::addToolsPanel(const QString& caption, const QString& buttonName, QWidget* panel) {
  // Relies on the last tab being the tools page with the QVBoxLayout from addToolsPage.
  QWidget* tools = m_pages->widget(m_pages->count() - 1);
  auto* layout = static_cast<QVBoxLayout*>(tools->layout());
  auto* opener = new QPushButton(caption, tools);
  opener->setObjectName(buttonName);
  // count() − 1 is the stretch added last. Example: screen test, colour picker, stretch (count 3):
  // the opener goes to 2 and the panel to 3, which leaves the stretch at the bottom.
  layout->insertWidget(layout->count() - 1, opener, 0, Qt::AlignLeft);
  panel->setParent(tools);
  panel->hide();
  layout->insertWidget(layout->count() - 1, panel, 1);
  connect(opener, &QPushButton::clicked, panel, &QWidget::show);
}

void MainFrm::addPage(QWidget* page) {
  // Blocked so that inserting a tab, which can shift the current index, neither asks a leave guard
  // nor writes SelTabIndex.
  const QSignalBlocker quiet(m_pages);
  // The new page goes just before the tools tab. With pages A and Tools, the next page goes to
  // index 1, giving A, B, Tools, with caption pageTab(1).
  const int index = m_pages->count() - 1;
  m_pages->insertTab(index, page, choices::pageTab(index));
}

bool MainFrm::selectPage(int index) {
  if (index < 0 || index >= m_pages->count()) return false;
  if (index == m_pages->currentIndex()) {
    onPageChanged(index);  // the start-up selection and a repeated choice still tick and write
  } else {
    m_pages->setCurrentIndex(index);
  }
  // The result is false when the leaving page's guard refused. For example, on page 1 asking for
  // 0, onPageChanged puts 1 back.
  return m_pages->currentIndex() == index;
}

int MainFrm::currentPage() const {
  return m_pages->currentIndex();
}

void MainFrm::setLeaveGuard(int index, std::function<bool()> mayLeave) {
  // Indices outside 0 to kPageCount − 1 are ignored.
  if (index >= 0 && index < choices::kPageCount) m_leaveGuards[static_cast<size_t>(index)] = std::move(mayLeave);
}

void MainFrm::onPageChanged(int index) {
  // m_switching is set while the old page is put back, so the currentChanged that setCurrentIndex
  // sends from inside this method is ignored rather than asking the guard again.
  if (m_switching) return;
  const int left = m_shownPage;
  // Only leaving a different page with a valid index asks its guard; choosing the shown page again
  // goes straight on to ticking and writing.
  if (left >= 0 && left != index && left < choices::kPageCount) {
    const auto& guard = m_leaveGuards[static_cast<size_t>(left)];
    if (guard && !guard()) {
      m_switching = true;
      m_pages->setCurrentIndex(left);
      m_switching = false;
      return;
    }
  }
  m_shownPage = index;
  if (index < choices::kPageCount) m_pageActions[static_cast<size_t>(index)]->setChecked(true);
  m_settings.setInt(keys::SelTabIndex, index);
  // No control keeps a focus frame after a page change.
  m_pages->tabBar()->setFocus(Qt::OtherFocusReason);
}

void MainFrm::fitToContent() {
  // The central widget is sized first so the window's size hint reflects its new size.
  centralWidget()->adjustSize();
  adjustSize();
}

void MainFrm::setGlobalHotkeyText(const QString& text) {
  m_defaultStatus = choices::defaultStatusText(text);
  m_statusLine->setText(m_defaultStatus);
}

void MainFrm::setHotkeyTips(const QString& captureHotkey, const PerSnapMode<QString>& modeHotkeys) {
  m_captureButton->setToolTip(choices::captureButtonTip(captureHotkey));
  for (const SnapMode mode : allSnapModes())
    m_modeButtons[mode]->setToolTip(choices::modeButtonTip(mode, modeHotkeys[mode], m_webBrowser));
  // The hotkey is kept so setWebBrowserName can rebuild the web page tip with it, so the tip is
  // complete whichever of the two is called last.
  m_webPageHotkey = modeHotkeys[SnapMode::WebPage];
}

void MainFrm::setWebBrowserName(const QString& name) {
  m_webBrowser = name;
  m_modeButtons[SnapMode::WebPage]->setStatusTip(choices::modeHint(SnapMode::WebPage, name));
  m_modeButtons[SnapMode::WebPage]->setToolTip(choices::modeButtonTip(SnapMode::WebPage, m_webPageHotkey, name));
}

void MainFrm::setWholeScreenCaption(const QString& caption) {
  m_modeButtons[SnapMode::WholeScreen]->setText(caption);
}

QString MainFrm::statusText() const {
  return m_statusLine->text();
}

void MainFrm::bringToFront() {
  show();
  // Only the minimised bit is cleared, so a maximised window stays maximised.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  raise();
  activateWindow();
}

void MainFrm::minimiseToTray() {
  if (m_trayAvailable) {
    hide();
  } else {
    showMinimized();  // without a tray a hidden window could not be found again
  }
}

bool MainFrm::event(QEvent* event) {
  // Hints replace the default text while the pointer is over a control and give it back after.
  if (event->type() == QEvent::StatusTip) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    // An empty tip, which arrives when the pointer leaves a control, brings back the default.
    // Returning true keeps QMainWindow from also showing the tip as a status bar message.
    m_statusLine->setText(tip.isEmpty() ? m_defaultStatus : tip);
    return true;
  }
  return QMainWindow::event(event);
}

bool MainFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_pages->tabBar()) {
    if (event->type() == QEvent::MouseMove) {
      // Mouse tracking on the tab bar makes MouseMove arrive without a pressed button. A point
      // over no tab gives −1, and then the default text is shown.
      const int tab = m_pages->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      m_statusLine->setText(tab >= 0 ? choices::pageHint(tab) : m_defaultStatus);
    } else if (event->type() == QEvent::Leave) {
      m_statusLine->setText(m_defaultStatus);
    }
  }
  // Events are still passed on; the filter only updates the status line.
  return QMainWindow::eventFilter(watched, event);
}

void MainFrm::closeEvent(QCloseEvent* event) {
  // The close is always ignored, so the window never closes itself. m_closeButtonExits chooses
  // between asking to exit and going to the tray.
  event->ignore();
  if (m_closeButtonExits) {
    emit exitRequested();
  } else {
    minimiseToTray();
  }
}

void MainFrm::dragEnterEvent(QDragEnterEvent* event) {
  // Files and plain text are both accepted here; dropEvent decides what to do with them.
  if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
}

void MainFrm::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  event->setDropAction(Qt::CopyAction);
  event->accept();
  QList<QUrl> files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.append(url);
  }
  // Local files win: when any are dropped only they are sent, and any text in the same drop is not
  // looked at.
  if (!files.isEmpty()) {
    emit filesDropped(files);
    return;
  }
  // Otherwise the text is offered to linkFromDroppedText, or, when there is no text, the first URL
  // as a string. With no URLs either, value(0) gives an empty QUrl and so an empty string.
  const QString text = data->hasText() ? data->text() : data->urls().value(0).toString();
  if (const std::optional<QUrl> link = linkFromDroppedText(text)) emit linkDropped(*link);
}

}  // namespace pictoly
