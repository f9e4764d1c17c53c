#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace pictoly {

class Clock;
class SettingValues;
class Timer;
class TimerSource;

// "编辑文字": the text tool's floating dialog. Modeless over the editor (its owner), out of the task
// bar. It edits the box's text and the eight text settings, writing them at each change; it offers
// the used texts and an insert menu of symbols and dates. What the text does to the box is the
// caller's business, told through the signals.
class FrmTextTools final : public QDialog {
  Q_OBJECT
 public:
  struct Parts {
    SettingValues& settings;
    // The installed font families, sorted: the only names the font box takes.
    QStringList fonts;
    TimerSource& timers;
    const Clock& clock;
  };
  FrmTextTools(Parts parts, QWidget* editor);
  ~FrmTextTools() override;

  static constexpr int kMaxTextLength = 4096;
  // After showing, the dialog shrinks to its controls this much later.
  static constexpr int kShrinkDelayMs = 100;

  // The box's text (line breaks "\r\n") into the field, without telling it back.
  void setRawText(const QString& raw);
  // The field's text with "\r\n" line breaks.
  QString rawText() const;
  // The used texts, oldest first; the drop-down shows them newest first.
  void setUsedTexts(const QStringList& entries);
  QPlainTextEdit* textField() const { return m_text; }
  QMenu* listMenu() const { return m_listMenu; }
  QMenu* insertMenu() const { return m_insertMenu; }

  // The user closes the dialog as its close button does.
  void reject() override;

 signals:
  // The field's text changed (line breaks "\r\n").
  void rawTextChanged(const QString& raw);
  // A text setting was written.
  void textSettingsChanged();
  void deleteUsedTextRequested(const QString& entry);
  void clearUsedTextsRequested();
  // The user closed the dialog; `emptyText` when the field held nothing.
  void closedByUser(bool emptyText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Style;
  void buildControls();
  QMenu* buildInsertMenu();
  void showSettings();
  // Writes the eight text settings from the controls' state and tells it.
  void saveTextSettings();
  void fontNameEdited(const QString& name);
  void fontSizeEdited(const QString& text);
  void restoreDefaultStyle();
  bool handleKey(int key);
  void textEdited();
  void limitLength(int position, int added);
  void usedTextChosen(int index);
  void fillUsedTexts();
  // The list menu's items and the insert menu's dates follow the time and the list.
  void refreshMenus();
  void insertText(const QString& text);

  Parts m_parts;
  std::unique_ptr<Style> m_style;
  QPlainTextEdit* m_text = nullptr;
  QComboBox* m_usedTexts = nullptr;
  QPushButton* m_listButton = nullptr;
  QMenu* m_listMenu = nullptr;
  QComboBox* m_fontName = nullptr;
  QComboBox* m_fontSize = nullptr;
  std::array<QAbstractButton*, 4> m_styles{};
  QButtonGroup* m_align = nullptr;
  QButtonGroup* m_vAlign = nullptr;
  QPushButton* m_insertButton = nullptr;
  QMenu* m_insertMenu = nullptr;
  QMenu* m_dateMenu = nullptr;
  QStringList m_entries;
  std::unique_ptr<Timer> m_refresh;
  bool m_loading = false;
  bool m_choosing = false;
};

}  // namespace pictoly
