/*
 * Builds the text-mark group box and keeps the window's working WatermarkSettings in step with its
 * controls. Each control writes its own field of m_working and emits edited. load fills every
 * control from given settings with m_loading set, which the font-name, size, angle and slider
 * handlers check before writing back. The angle is shown three ways, as a text box, a whole-degree
 * slider and a hidden hundredths scroll bar, and QSignalBlocker keeps one update from echoing
 * through the others. An event filter on the text inputs lets the Ctrl style keys win over those
 * inputs and screens keys typed into the angle box.
 */
#include "watermark/WatermarkTextFrame.h"

#include "core/ColorChooser.h"
#include "settings/Conversions.h"
#include "settings/FontSizeNames.h"
#include "watermark/AngleText.h"
#include "watermark/WatermarkSettings.h"
#include "widgets/FontBoxes.h"
#include "widgets/SliderWithEnds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

namespace pictoly {
namespace {

// Bold, italic and underline of the shared toggles.
constexpr std::size_t kStyleCount = 3;

// Turns an angle into the int that the slider (degrees) and scroll bar (hundredths) take, rounding
// through conversions::roundHalfToEven.
int R(double value) {
  return int(conversions::roundHalfToEven(value));
}

// True only for Ctrl with no other modifier, together with the key of one of the first kStyleCount
// style toggles.
bool isStyleKey(const QKeyEvent* key) {
  if (key->modifiers() != Qt::ControlModifier) return false;
  return std::any_of(fontboxes::kStyleToggles.begin(), fontboxes::kStyleToggles.begin() + kStyleCount,
                     [key](const fontboxes::StyleToggle& s) { return key->key() == s.key; });
}

}  // namespace

WatermarkTextFrame::WatermarkTextFrame(WatermarkSettings& working, ColorChooser& colours, QWidget* parent)
    : QGroupBox(QStringLiteral("文字水印"), parent), m_working(working), m_colours(colours) {
  // The list is sorted for the name box, and fontNameChanged also uses it as the set of names it
  // accepts.
  m_families = QFontDatabase::families();
  std::sort(m_families.begin(), m_families.end());

  m_mark = new QCheckBox(QStringLiteral("捕捉图像上添加文字水印"), this);
  m_mark->setObjectName(QStringLiteral("Chk_MarkText"));

  m_text = new QLineEdit(this);
  m_text->setObjectName(QStringLiteral("Txt_wmtText"));
  // Matches the cap that load applies to stored text.
  m_text->setMaxLength(kMaxTextLength);

  m_fontName = fontboxes::nameBox(m_families, QStringLiteral("Cb_wmtFontName"), this);
  m_fontSize = fontboxes::sizeBox(fontsizes::choices(), QStringLiteral("Cb_wmtFontSize"), this);

  auto* styles = new QHBoxLayout;
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    QToolButton* toggle = fontboxes::styleToggle(i, QStringLiteral("Chk_wmtStyle%1").arg(i), this);
    styles->addWidget(toggle);
    m_style[i] = toggle;
  }
  m_colour = new QPushButton(this);
  m_colour->setObjectName(QStringLiteral("Opt_wmtColor"));
  m_colour->setFixedSize(36, 20);
  auto* colourLabel = new QLabel(QStringLiteral("颜色："), this);
  styles->addSpacing(12);
  styles->addWidget(colourLabel);
  styles->addWidget(m_colour);
  styles->addStretch();

  m_angle = new QLineEdit(this);
  m_angle->setObjectName(QStringLiteral("Txt_wmtAngle"));
  m_angle->setMaxLength(watermark::kAngleMaxLength);
  m_angle->setText(QStringLiteral("0.00"));
  m_angle->setFixedWidth(64);
  m_angleSlider = new QSlider(Qt::Horizontal, this);
  m_angleSlider->setObjectName(QStringLiteral("Slider_wmtAngle"));
  // Whole degrees over the angle's range.
  m_angleSlider->setRange(-90, 90);
  m_angleHundredths = new QScrollBar(Qt::Horizontal, this);
  m_angleHundredths->setObjectName(QStringLiteral("HScroll1"));
  // Hundredths of a degree over the same range; the bar stays hidden but is set whenever the angle
  // changes.
  m_angleHundredths->setRange(-18000, 18000);
  m_angleHundredths->hide();
  auto* angleRow = new QHBoxLayout;
  angleRow->addWidget(m_angle);
  auto* degrees = new QLabel(QStringLiteral("度"), this);
  angleRow->addWidget(degrees);
  angleRow->addStretch();
  auto* angleSlider = sliderWithEnds(m_angleSlider, QStringLiteral("-90"), QStringLiteral("90"), this);

  auto* textLabel = new QLabel(QStringLiteral("水印文字："), this);
  auto* fontLabel = new QLabel(QStringLiteral("字体："), this);
  auto* sizeLabel = new QLabel(QStringLiteral("字号："), this);
  auto* angleLabel = new QLabel(QStringLiteral("文字旋转："), this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_mark, 0, 0, 1, 2);
  grid->addWidget(textLabel, 1, 0);
  grid->addWidget(m_text, 1, 1);
  grid->addWidget(fontLabel, 2, 0);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(m_fontName, 1);
  fontRow->addWidget(sizeLabel);
  fontRow->addWidget(m_fontSize);
  grid->addLayout(fontRow, 2, 1);
  grid->addLayout(styles, 3, 1);
  grid->addWidget(angleLabel, 4, 0);
  grid->addLayout(angleRow, 4, 1);
  grid->addWidget(angleSlider, 5, 1);

  // Every control except the switch itself, so enableControls can turn them all on or off
  // together.
  m_controls = {textLabel,  m_text,      fontLabel, m_fontName, sizeLabel, m_fontSize, m_style[0], m_style[1],
                m_style[2], colourLabel, m_colour,  angleLabel, m_angle,   degrees,    angleSlider};

  // The switch only emits edited; its state is read through isMarked and is never written into
  // m_working.
  connect(m_mark, &QCheckBox::toggled, this, &WatermarkTextFrame::edited);
  connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_working.text = text;
    emit edited();
  });
  connect(m_fontName, &QComboBox::currentTextChanged, this, &WatermarkTextFrame::fontNameChanged);
  connect(m_fontSize, &QComboBox::currentTextChanged, this, &WatermarkTextFrame::fontSizeChanged);
  connect(m_style[0], &QToolButton::toggled, this, [this](bool on) {
    m_working.bold = on;
    emit edited();
  });
  connect(m_style[1], &QToolButton::toggled, this, [this](bool on) {
    m_working.italic = on;
    emit edited();
  });
  connect(m_style[2], &QToolButton::toggled, this, [this](bool on) {
    m_working.underline = on;
    emit edited();
  });
  connect(m_colour, &QPushButton::clicked, this, &WatermarkTextFrame::chooseColour);
  connect(m_angle, &QLineEdit::textChanged, this, &WatermarkTextFrame::angleChanged);
  connect(m_angleSlider, &QSlider::valueChanged, this, &WatermarkTextFrame::angleSliderMoved);
  buildStyleShortcuts();
}

void WatermarkTextFrame::buildStyleShortcuts() {
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    // One Ctrl shortcut per style key. A disabled toggle ignores it, so the keys do nothing while
    // the frame's switch is off.
    auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | fontboxes::kStyleToggles[i].key), this);
    connect(shortcut, &QShortcut::activated, this, [this, i] {
      if (m_style[i]->isEnabled()) m_style[i]->toggle();
    });
  }
  // The text boxes would take Ctrl+U (and the like) for themselves; the style toggles come first.
  for (QWidget* input : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_fontName->lineEdit()),
                         static_cast<QWidget*>(m_fontSize->lineEdit()), static_cast<QWidget*>(m_angle)})
    input->installEventFilter(this);
}

void WatermarkTextFrame::load(const WatermarkSettings& current, bool marked) {
  m_loading = true;
  m_mark->setChecked(marked);
  m_text->setText(current.text);
  m_fontName->setEditText(current.fontName);
  m_fontSize->setEditText(fontsizes::text(current.fontSize));
  m_style[0]->setChecked(current.bold);
  m_style[1]->setChecked(current.italic);
  m_style[2]->setChecked(current.underline);
  m_angle->setText(watermark::angleText(current.angle));
  // The slider gets whole degrees and the scroll bar hundredths: 12.34° sets 12 and 1234.
  m_angleSlider->setValue(R(current.angle));
  m_angleHundredths->setValue(R(current.angle * 100));
  m_loading = false;
}

bool WatermarkTextFrame::isMarked() const {
  return m_mark->isChecked();
}

void WatermarkTextFrame::enableControls() {
  for (QWidget* control : std::as_const(m_controls)) control->setEnabled(m_mark->isChecked());
}

void WatermarkTextFrame::showColour() {
  m_colour->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colourFromBgr(m_working.textColor).name()));
}

void WatermarkTextFrame::fontNameChanged(const QString& text) {
  // Only installed face names are taken, so a half-typed name in the editable box leaves m_working
  // as it was.
  if (m_loading || !m_families.contains(text)) return;
  m_working.fontName = text;
  emit edited();
}

void WatermarkTextFrame::fontSizeChanged(const QString& text) {
  if (m_loading) return;
  // Text that fromText cannot read returns early and keeps the old size.
  const std::optional<double> points = fontsizes::fromText(text, kMaxFontSize);
  if (!points) return;
  m_working.fontSize = *points;
  // A size over the cap shows the cap.
  if (*points == kMaxFontSize && text.trimmed().toDouble() > kMaxFontSize)
    m_fontSize->setEditText(QString::number(kMaxFontSize));
  emit edited();
}

void WatermarkTextFrame::angleChanged(const QString& text) {
  if (m_loading) return;
  // The text is tidied first, and only the tidied form is parsed.
  const QString tidy = watermark::normaliseAngleText(text);
  const std::optional<double> value = watermark::angleFromText(tidy);
  if (!value) {
    // Only pasting brings other text: the box goes back to the angle it held.
    const QSignalBlocker block(m_angle);
    m_angle->setText(watermark::angleText(m_working.angle));
    return;
  }
  if (tidy != text) {
    // Keep the cursor where the user typed, after a "0" put in front of the point.
    int cursor = m_angle->cursorPosition();
    // Tidying puts a 0 before a leading "." or "-.", so the cursor moves one place on. Typing ".5"
    // becomes "0.5" with the cursor still after the 5.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QStringLiteral("-."))) ++cursor;
    const QSignalBlocker block(m_angle);
    m_angle->setText(tidy);
    // The cursor is clamped so a shorter tidied text never gets a position past its end.
    m_angle->setCursorPosition(qMin(cursor, int(tidy.size())));
  }
  m_working.angle = *value;
  {
    // Blocking the slider keeps angleSliderMoved from writing its rounded value back; otherwise
    // typing 12.7 would store 13 in m_working.
    const QSignalBlocker block(m_angleSlider);
    m_angleSlider->setValue(R(*value));
  }
  m_angleHundredths->setValue(R(*value * 100));
  emit edited();
}

void WatermarkTextFrame::angleSliderMoved(int degrees) {
  if (m_loading) return;
  // The slider gives whole degrees, so any hundredths the angle had are dropped.
  m_working.angle = degrees;
  m_angleHundredths->setValue(degrees * 100);
  // While the user types in the box, the box keeps its text.
  if (!m_angle->hasFocus()) {
    const QSignalBlocker block(m_angle);
    m_angle->setText(watermark::angleText(degrees));
  }
  emit edited();
}

void WatermarkTextFrame::angleLeft() {
  // An emptied box is refilled when focus leaves it, and this setText runs angleChanged just as
  // typing would.
  if (m_angle->text().isEmpty()) m_angle->setText(QStringLiteral("0.0"));
}

void WatermarkTextFrame::chooseColour() {
  const std::optional<QColor> chosen = m_colours.choose(window(), colourFromBgr(m_working.textColor));
  // A cancelled dialog leaves the colour unchanged and emits nothing.
  if (!chosen) return;
  m_working.textColor = bgrFromColour(*chosen);
  showColour();
  emit edited();
}

bool WatermarkTextFrame::eventFilter(QObject* watched, QEvent* event) {
  // The ShortcutOverride is ignored and eaten, so the input does not claim the key and the
  // window's style shortcut fires instead.
  if (event->type() == QEvent::ShortcutOverride && isStyleKey(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  // The other inputs are filtered only for the shortcut handling above.
  if (watched != m_angle) return QGroupBox::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut) {
    angleLeft();
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Only printable characters are judged; editing and moving keys work as usual.
    if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
      const bool selected = m_angle->hasSelectedText();
      const int start = selected ? m_angle->selectionStart() : m_angle->cursorPosition();
      const int length = selected ? int(m_angle->selectedText().size()) : 0;
      // The key is judged against the text as it would be after replacing the selection or
      // inserting at the cursor; a rejected key is eaten before the box sees it.
      if (!watermark::angleKeyAccepted(m_angle->text(), start, length, typed.at(0))) return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace pictoly
