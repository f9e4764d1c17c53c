/*
 * A modeless tool window for a text box's text and its style. The style lives in m_style. It is
 * read from SettingValues at construction and pushed into the controls by showSettings. Each user
 * change updates it and writes all eight values back through saveTextSettings, which emits
 * textSettingsChanged. m_loading stops the controls' own signals from writing while they are being
 * filled. The field reports each edit as rawTextChanged with "\r\n" breaks, is held to
 * kMaxTextLength characters, and can be filled from the used-text list or the insert menu. A
 * repeating timer refreshes the menus while the dialog is shown.
 */
#include "editor/dialogs/FrmTextTools.h"

#include "core/Clock.h"
#include "core/TimerSource.h"
#include "editor/TextInserts.h"
#include "editor/UsedTexts.h"
#include "settings/FontSizeNames.h"
#include "settings/SettingKeys.h"
#include "settings/SettingValues.h"
#include "widgets/FontBoxes.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace pictoly {

namespace {

// Cap on the font size, applied to the stored size at construction and to typed sizes.
constexpr double kMaxFontSize = 500;
// Delay in milliseconds for the focus-and-fill step that showEvent schedules to run after it
// returns.
constexpr int kFocusDelayMs = 10;
// Period of the repeating menu refresh that runs while the dialog is shown.
constexpr int kRefreshMs = 1000;

const QString kDefaultFont = QStringLiteral("宋体");
constexpr double kDefaultSize = 12;
// These are the button ids of the centre and middle options below; the ids are 0 for left or top,
// 1 for right or bottom, and 2 for centre or middle.
constexpr int kCentre = 2;
constexpr int kMiddle = 2;

// Only "\r\n" pairs become "\n"; a lone "\r" is left as it is.
QString toField(const QString& raw) {
  QString text = raw;
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// The text settings as the dialog holds them between writes.
struct FrmTextTools::Style {
  QString fontName;
  double fontSize = kDefaultSize;
  // Bold, italic, underline and shadow, in the order in which saveTextSettings writes them.
  std::array<bool, 4> styles{};
  // A button id of the horizontal group; vAlign holds one from the vertical group.
  int align = kCentre;
  int vAlign = kMiddle;
};

FrmTextTools::FrmTextTools(Parts parts, QWidget* editor)
    // A tool window: window managers give it a close button only, no minimise or maximise.
    : QDialog(editor, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_parts(std::move(parts)),
      m_style(std::make_unique<Style>()) {
  setObjectName(QStringLiteral("FrmTextTools"));
  setWindowTitle(QStringLiteral("编辑文字"));
  setModal(false);
  // Closing deletes the dialog, so a caller that keeps its pointer must drop it once the dialog is
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  const SettingValues& s = m_parts.settings;
  m_style->fontName = s.text(keys::FontName);
  // A stored size above 500 is cut to 500; nothing bounds it from below here.
  m_style->fontSize = qMin(s.realValue(keys::FontSize), kMaxFontSize);
  m_style->styles = {s.boolValue(keys::FontBold), s.boolValue(keys::FontItalic), s.boolValue(keys::FontUnderline),
                     s.boolValue(keys::FontShadow)};
  m_style->align = s.intValue(keys::FontAlign);
  m_style->vAlign = s.intValue(keys::FontVAlign);
  // The controls must exist before showSettings fills them, and m_loading keeps that first fill
  // from writing back the values just read.
  buildControls();
  showSettings();
  // The timer is only created here; showEvent starts it and hideEvent and closeEvent stop it.
  m_refresh = m_parts.timers.create(TimerSource::Kind::Repeating, [this] { refreshMenus(); });
  // The keys of the dialog reach it whichever control has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  installEventFilter(this);
}

FrmTextTools::~FrmTextTools() = default;

void FrmTextTools::buildControls() {
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("inputText"));
  // Wraps as the text tool lays the box out: at the field's width, between words when a word fits.
  m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves the focus on instead of typing a tab character.
  m_text->setTabChangesFocus(true);
  connect(m_text, &QPlainTextEdit::textChanged, this, &FrmTextTools::textEdited);
  // contentsChange gives where the edit happened and how many characters it added, which
  // limitLength needs to cut only the new text.
  connect(m_text->document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { limitLength(position, added); });

  auto* usedLabel = new QLabel(QStringLiteral("以前用过的文字列表(&P):"), this);
  m_usedTexts = new QComboBox(this);
  m_usedTexts->setObjectName(QStringLiteral("Cb_UsedText"));
  m_usedTexts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_usedTexts->setMinimumContentsLength(12);
  usedLabel->setBuddy(m_usedTexts);
  // activated fires only when the user picks an item, so the index resets in fillUsedTexts and
  // textEdited never load an entry.
  connect(m_usedTexts, &QComboBox::activated, this, &FrmTextTools::usedTextChosen);
  // Keeps the delete item's enabled state following the shown entry.
  connect(m_usedTexts, &QComboBox::currentIndexChanged, this, &FrmTextTools::refreshMenus);
  m_listButton = new QPushButton(QStringLiteral("列表管理↓"), this);
  m_listButton->setObjectName(QStringLiteral("Cmd_ListManage"));
  m_listMenu = new QMenu(this);
  m_listMenu->setObjectName(QStringLiteral("ListMenu"));
  QAction* remove = m_listMenu->addAction(QStringLiteral("删除当前(&E)"));
  remove->setObjectName(QStringLiteral("mnuDelCurrent"));
  QAction* clear = m_listMenu->addAction(QStringLiteral("清空列表(&L)..."));
  clear->setObjectName(QStringLiteral("mnuClearList"));
  connect(remove, &QAction::triggered, this, [this] {
    const int index = m_usedTexts->currentIndex();
    // Index 0 is never an entry, and the list runs newest first: with 5 entries, index 1 is
    // m_entries.at(4) and index 5 is m_entries.at(0).
    if (index > 0 && index <= m_entries.size()) emit deleteUsedTextRequested(m_entries.at(m_entries.size() - index));
  });
  connect(clear, &QAction::triggered, this, &FrmTextTools::clearUsedTextsRequested);
  connect(m_listButton, &QPushButton::clicked, this, [this] {
    // The items' enabled states are brought up to date before the menu opens below the button.
    refreshMenus();
    m_listMenu->popup(m_listButton->mapToGlobal(QPoint(0, m_listButton->height())));
  });

  m_fontName = fontboxes::nameBox(m_parts.fonts, QStringLiteral("Cb_FontName"), this);
  connect(m_fontName, &QComboBox::currentTextChanged, this, &FrmTextTools::fontNameEdited);
  m_fontSize = fontboxes::sizeBox(fontsizes::choices(), QStringLiteral("Cb_FontSize"), this);
  connect(m_fontSize, &QComboBox::currentTextChanged, this, &FrmTextTools::fontSizeEdited);

  auto* styleRow = new QHBoxLayout;
  for (size_t i = 0; i < m_styles.size(); ++i) {
    QToolButton* toggle = fontboxes::styleToggle(i, QStringLiteral("Text_Style%1").arg(i), this);
    toggle->setAutoRaise(true);
    // clicked is not emitted by setChecked, so showSettings and handleKey never come through this
    // handler.
    connect(toggle, &QToolButton::clicked, this, [this, i](bool on) {
      m_style->styles[i] = on;
      saveTextSettings();
    });
    m_styles[i] = toggle;
    styleRow->addWidget(toggle);
  }
  auto* defaults = new QToolButton(this);
  defaults->setObjectName(QStringLiteral("Cmd_DefaultStyle"));
  defaults->setText(QStringLiteral("默认"));
  defaults->setToolTip(QStringLiteral("恢复默认文本样式(Ctrl+D)"));
  defaults->setAutoRaise(true);
  connect(defaults, &QToolButton::clicked, this, &FrmTextTools::restoreDefaultStyle);
  styleRow->addWidget(defaults);
  styleRow->addStretch();

  // Alignments in the order shown, with the values they store.
  const auto options = [this](QButtonGroup*& group, const char* name,
                              std::initializer_list<std::pair<int, QString>> items, int* target) {
    group = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    for (const auto& [value, text] : items) {
      auto* option = new QRadioButton(text, this);
      // The names carry the value, not the position, for example Text_Align2 for the centre
      // option.
      option->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(value));
      group->addButton(option, value);
      row->addWidget(option);
    }
    // target points into m_style, which lives as long as the dialog. idClicked comes only from
    // user clicks.
    connect(group, &QButtonGroup::idClicked, this, [this, target](int value) {
      *target = value;
      saveTextSettings();
    });
    return row;
  };
  QHBoxLayout* alignRow =
      options(m_align, "Text_Align",
              {{0, QStringLiteral("左边")}, {2, QStringLiteral("居中")}, {1, QStringLiteral("右边")}}, &m_style->align);
  QHBoxLayout* vAlignRow = options(
      m_vAlign, "Text_VAlign", {{0, QStringLiteral("顶部")}, {2, QStringLiteral("中间")}, {1, QStringLiteral("底部")}},
      &m_style->vAlign);

  m_insertButton = new QPushButton(QStringLiteral("插入(&I)..."), this);
  m_insertButton->setObjectName(QStringLiteral("Cmd_Insert"));
  m_insertMenu = buildInsertMenu();
  // Ctrl+N opens its menu where it would be.
  QSizePolicy keepPlace = m_insertButton->sizePolicy();
  // The hidden button keeps its place in the layout, so handleKey's mapToGlobal on it still gives
  // a sensible spot.
  keepPlace.setRetainSizeWhenHidden(true);
  m_insertButton->setSizePolicy(keepPlace);
  m_insertButton->hide();
  auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
  close->setObjectName(QStringLiteral("Cmd_Close"));
  // Not auto-default, so Enter pressed elsewhere in the dialog does not close it.
  close->setAutoDefault(false);
  // close() runs closeEvent, which stops the timer and emits closedByUser.
  connect(close, &QPushButton::clicked, this, &FrmTextTools::close);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("字体:"), this), 0, 0);
  grid->addWidget(m_fontName, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("字号:"), this), 0, 2);
  grid->addWidget(m_fontSize, 0, 3);
  grid->addLayout(styleRow, 1, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("水平对齐:"), this), 2, 0);
  grid->addLayout(alignRow, 2, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("垂直对齐:"), this), 3, 0);
  grid->addLayout(vAlignRow, 3, 1, 1, 3);
  auto* usedRow = new QHBoxLayout;
  usedRow->addWidget(m_usedTexts, 1);
  usedRow->addWidget(m_listButton);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_insertButton);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text, 1);
  layout->addWidget(usedLabel);
  layout->addLayout(usedRow);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  m_text->setMinimumSize(320, 120);
}

QMenu* FrmTextTools::buildInsertMenu() {
  auto* menu = new QMenu(QStringLiteral("插入(&I)..."), this);
  menu->setObjectName(QStringLiteral("InsertMenu"));
  // Numbers the submenus; it is also the first part of each item's name.
  int group = 0;
  for (const textinserts::SymbolGroup& symbols : textinserts::symbolGroups()) {
    QMenu* sub = menu->addMenu(symbols.title);
    sub->setObjectName(QStringLiteral("InsertGroup%1").arg(group));
    // The characters fill the columns top to bottom, as a menu breaking into columns does.
    auto* panel = new QWidget(sub);
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(0);
    grid->setContentsMargins(2, 2, 2, 2);
    for (qsizetype i = 0; i < symbols.characters.size(); ++i) {
      const QString character = symbols.characters.mid(i, 1);
      auto* item = new QToolButton(panel);
      item->setObjectName(QStringLiteral("Insert%1_%2").arg(group).arg(i));
      item->setAutoRaise(true);
      item->setText(character.trimmed());
      // A blank character gives a disabled, empty cell that still holds its place in the grid.
      item->setEnabled(!character.trimmed().isEmpty());
      item->setMinimumSize(28, 24);
      connect(item, &QToolButton::clicked, this, [this, character, menu] {
        // The whole insert menu is closed before the text goes in, and insertText then gives the
        // focus back to the field.
        menu->close();
        insertText(character);
      });
      // Row i % columns, column i / columns: with symbols.columns = 3, item 4 goes to row 1,
      // column 1.
      grid->addWidget(item, int(i % symbols.columns), int(i / symbols.columns));
    }
    // The grid panel sits in the submenu as one widget action, not as separate menu items.
    auto* action = new QWidgetAction(sub);
    action->setDefaultWidget(panel);
    sub->addAction(action);
    ++group;
  }
  m_dateMenu = menu->addMenu(textinserts::kDateTimeTitle);
  m_dateMenu->setObjectName(QStringLiteral("InsertDates"));
  // The nine date items start empty, and refreshMenus writes their texts.
  for (int i = 0; i < 9; ++i) {
    QAction* item = m_dateMenu->addAction(QString());
    item->setObjectName(QStringLiteral("InsertDate%1").arg(i));
    connect(item, &QAction::triggered, this,
            [this, item] { insertText(textinserts::dateTimeInsertion(item->text(), m_text->document()->isEmpty())); });
  }
  return menu;
}

void FrmTextTools::showSettings() {
  // While this is set, the combo boxes' change signals reach the edit handlers and return without
  // writing.
  m_loading = true;
  m_fontName->setEditText(m_style->fontName);
  m_fontSize->setEditText(fontsizes::text(m_style->fontSize));
  for (size_t i = 0; i < m_styles.size(); ++i) m_styles[i]->setChecked(m_style->styles[i]);
  // An id with no button, a stored value outside 0 to 2, leaves that group as it was.
  if (QAbstractButton* align = m_align->button(m_style->align)) align->setChecked(true);
  if (QAbstractButton* vAlign = m_vAlign->button(m_style->vAlign)) vAlign->setChecked(true);
  m_loading = false;
}

void FrmTextTools::saveTextSettings() {
  if (m_loading) return;
  SettingValues& s = m_parts.settings;
  s.setText(keys::FontName, m_style->fontName);
  s.setReal(keys::FontSize, m_style->fontSize);
  s.setBool(keys::FontBold, m_style->styles[0]);
  s.setBool(keys::FontItalic, m_style->styles[1]);
  s.setBool(keys::FontUnderline, m_style->styles[2]);
  s.setBool(keys::FontShadow, m_style->styles[3]);
  s.setInt(keys::FontAlign, m_style->align);
  s.setInt(keys::FontVAlign, m_style->vAlign);
  emit textSettingsChanged();
}

void FrmTextTools::fontNameEdited(const QString& name) {
  // Only an installed face, spelled exactly; anything else leaves the font as it was.
  if (m_loading || !m_parts.fonts.contains(name)) return;
  m_style->fontName = name;
  saveTextSettings();
}

void FrmTextTools::fontSizeEdited(const QString& text) {
  if (m_loading) return;
  // Text that fontsizes::fromText gives no value for changes nothing, and the box keeps showing
  // what was typed.
  const std::optional<double> points = fontsizes::fromText(text, kMaxFontSize);
  if (!points) return;
  m_style->fontSize = *points;
  // A size over the cap shows the cap.
  if (*points == kMaxFontSize && text.trimmed().toDouble() > kMaxFontSize) {
    const QSignalBlocker block(m_fontSize);
    m_fontSize->setEditText(fontsizes::text(kMaxFontSize));
  }
  saveTextSettings();
}

void FrmTextTools::restoreDefaultStyle() {
  m_style->fontName = kDefaultFont;
  m_style->fontSize = kDefaultSize;
  // All four styles are turned off.
  m_style->styles = {};
  m_style->align = kCentre;
  m_style->vAlign = kMiddle;
  // The controls are filled without saving, and then everything is written once.
  showSettings();
  saveTextSettings();
  m_text->setFocus();
}

// Called only for Ctrl with no other modifier. It returns true when the key was one of the style
// toggles, D or N.
bool FrmTextTools::handleKey(int key) {
  for (size_t i = 0; i < fontboxes::kStyleToggles.size(); ++i) {
    if (key != fontboxes::kStyleToggles[i].key) continue;
    // setChecked does not emit clicked, so the toggle's own handler does not flip the style back.
    m_style->styles[i] = !m_style->styles[i];
    m_styles[i]->setChecked(m_style->styles[i]);
    saveTextSettings();
    return true;
  }
  if (key == Qt::Key_D) {
    restoreDefaultStyle();
    return true;
  }
  if (key == Qt::Key_N) {
    refreshMenus();
    // The insert menu opens at the hidden button's top-left corner.
    m_insertMenu->popup(m_insertButton->mapToGlobal(QPoint(0, 0)));
    return true;
  }
  return false;
}

bool FrmTextTools::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+W is taken here too, but handleKey acts on it only if fontboxes lists it as a style
    // toggle key. Ctrl+Shift combinations pass through.
    const bool ours = key->modifiers() == Qt::ControlModifier &&
                      (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U ||
                       key->key() == Qt::Key_W || key->key() == Qt::Key_D || key->key() == Qt::Key_N);
    if (ours) {
      // Taken before any control: the field inserts nothing for them.
      if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes the key arrive as a KeyPress instead of firing a shortcut,
        // and that KeyPress is handled below.
        event->accept();
        return true;
      }
      handleKey(key->key());
      // The press is consumed whether or not handleKey used it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmTextTools::setRawText(const QString& raw) {
  // No textChanged follows, so no rawTextChanged is sent back and the used-text index is not
  // reset. The text is cut beforehand, so limitLength finds nothing to remove.
  const QSignalBlocker block(m_text);
  m_text->setPlainText(toField(raw).left(kMaxTextLength));
  m_text->moveCursor(QTextCursor::End);
}

QString FrmTextTools::rawText() const {
  // Every "\n" becomes "\r\n", the reverse of toField.
  return m_text->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void FrmTextTools::textEdited() {
  // An edit by the user resets the drop-down to item 0, while a text loaded by usedTextChosen
  // keeps its entry shown.
  if (!m_choosing) m_usedTexts->setCurrentIndex(0);
  emit rawTextChanged(rawText());
}

void FrmTextTools::limitLength(int position, int added) {
  const int excess = int(m_text->toPlainText().size()) - kMaxTextLength;
  // Deletions never trim. The removal below fires contentsChange again with nothing added, and
  // that call returns here.
  if (excess <= 0 || added <= 0) return;
  // What was just typed or pasted beyond the limit does not go in.
  QTextCursor cursor(m_text->document());
  const int end = position + added;
  // With the field at 4090 and 10 characters pasted at position 100, excess is 4 and 106 to 110 is
  // removed, keeping the first 6 pasted. The qMax keeps any cut within the text just added.
  cursor.setPosition(qMax(position, end - excess));
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

void FrmTextTools::setUsedTexts(const QStringList& entries) {
  m_entries = entries;
  fillUsedTexts();
  refreshMenus();
}

void FrmTextTools::fillUsedTexts() {
  const QFontMetrics metrics = m_usedTexts->fontMetrics();
  // Long entries get the dialog's width in the open list.
  const int width = qMax(m_usedTexts->width(), this->width() - 24);
  // usedTextItems gets the entries, a pixel-width measure in the combo's font and that limit.
  const QStringList items = usedTextItems(
      m_entries, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }, width);
  // Blocked so the refill does not run refreshMenus on every change; setUsedTexts refreshes once
  // afterwards.
  const QSignalBlocker block(m_usedTexts);
  m_usedTexts->clear();
  m_usedTexts->addItems(items);
  m_usedTexts->setCurrentIndex(0);
  // With a combo 150 wide and a dialog 400 wide, the limit is 376, so a 500-pixel item makes the
  // list 376 wide and a 100-pixel one leaves it 150.
  m_usedTexts->view()->setMinimumWidth(
      qMin(width, qMax(m_usedTexts->width(), m_usedTexts->view()->sizeHintForColumn(0))));
}

void FrmTextTools::usedTextChosen(int index) {
  // The index is mapped as the delete item maps it, and index 0 or a stale index does nothing.
  if (index <= 0 || index > m_entries.size()) return;
  m_choosing = true;
  // The text still emits rawTextChanged through textEdited, but m_choosing keeps the chosen item
  // shown.
  m_text->setPlainText(toField(m_entries.at(m_entries.size() - index)).left(kMaxTextLength));
  m_choosing = false;
  m_text->moveCursor(QTextCursor::End);
}

void FrmTextTools::refreshMenus() {
  const QList<QAction*> items = m_listMenu->actions();
  // Position 0 is the delete item and position 1 the clear item, in the order buildControls added
  // them.
  items.at(0)->setEnabled(m_usedTexts->currentIndex() > 0);
  items.at(1)->setEnabled(!m_entries.isEmpty());
  const QStringList dates = textinserts::dateTimeItems(m_parts.clock.now());
  const QList<QAction*> dateItems = m_dateMenu->actions();
  // The shorter of the two lists sets how many labels are written.
  for (int i = 0; i < dateItems.size() && i < dates.size(); ++i) dateItems.at(i)->setText(dates.at(i));
}

void FrmTextTools::insertText(const QString& text) {
  // At the caret, over a selection.
  m_text->insertPlainText(text);
  m_text->setFocus();
}

void FrmTextTools::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  refreshMenus();
  // From here the dates and enabled states follow the clock once a second until the dialog is
  // hidden or closed.
  m_refresh->start(kRefreshMs);
  // Runs after showEvent returns, so fillUsedTexts measures the widths of the shown dialog.
  m_parts.timers.singleShot(kFocusDelayMs, this, [this] {
    activateWindow();
    m_text->setFocus();
    fillUsedTexts();
    refreshMenus();
  });
  // A separate, later step shrinks the window to its controls.
  m_parts.timers.singleShot(kShrinkDelayMs, this, [this] { adjustSize(); });
}

void FrmTextTools::hideEvent(QHideEvent* event) {
  m_refresh->stop();
  QDialog::hideEvent(event);
}

void FrmTextTools::closeEvent(QCloseEvent* event) {
  m_refresh->stop();
  // Sent before the window goes; with WA_DeleteOnClose the dialog is deleted after this.
  emit closedByUser(m_text->document()->isEmpty());
  // Not QDialog's: that would reject(), which closes.
  event->accept();
}

void FrmTextTools::reject() {
  // Escape and any other reject go through close, so closedByUser is always sent and the dialog
  // never ends as Rejected.
  close();
}

}  // namespace pictoly
