#include "watermark/SetWMFrm.h"

#include "core/BusyGate.h"
#include "core/Messenger.h"
#include "output/FileDialogs.h"
#include "output/SaveFormat.h"
#include "settings/Conversions.h"
#include "settings/SettingValues.h"
#include "watermark/AngleText.h"
#include "watermark/ColorChooser.h"
#include "watermark/FontSizeNames.h"
#include "watermark/WatermarkPicture.h"
#include "watermark/WatermarkPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pictoly {
namespace {

constexpr int kFontNameMaxLength = 50;
constexpr int kFontSizeMaxLength = 4;

struct StyleToggle {
  const char* letter;
  const char* tooltip;
  Qt::Key key;
};
constexpr std::array<StyleToggle, 3> kStyles{{
    {"B", "粗体(Ctrl+B)", Qt::Key_B},
    {"I", "斜体(Ctrl+I)", Qt::Key_I},
    {"U", "下划线(Ctrl+U)", Qt::Key_U},
}};

const char* const kDateTypes[] = {"日期和时间", "仅日期", "仅时间"};

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

int R(double value) {
  return int(conversions::roundHalfToEven(value));
}

// A slider with its two end labels under it.
QWidget* sliderWithEnds(QSlider* slider, const QString& low, const QString& high, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(slider, 0, 0, 1, 2);
  grid->addWidget(new QLabel(low, box), 1, 0, Qt::AlignLeft);
  grid->addWidget(new QLabel(high, box), 1, 1, Qt::AlignRight);
  return box;
}

bool isStyleKey(const QKeyEvent* key) {
  if (key->modifiers() != Qt::ControlModifier) return false;
  return std::any_of(kStyles.begin(), kStyles.end(), [key](const StyleToggle& s) { return key->key() == s.key; });
}

}  // namespace

SetWMFrm::SetWMFrm(Services services, const WatermarkSettings& current, std::optional<MarkFlags> taskMarks,
                   QWidget* parent)
    : QDialog(parent),
      m_settings(services.settings),
      m_dialogs(services.dialogs),
      m_messenger(services.messenger),
      m_colours(services.colours),
      m_gate(services.gate),
      m_taskMode(taskMarks.has_value()),
      m_taskMarks(taskMarks),
      m_working(current),
      m_runMarks(current.globalMarks()) {
  setObjectName(QStringLiteral("SetWMFrm"));
  setWindowTitle(QStringLiteral("水印设置"));
  setModal(true);

  m_families = QFontDatabase::families();
  std::sort(m_families.begin(), m_families.end());

  auto* previewFrame = new QGroupBox(QStringLiteral("水印预览"), this);
  m_preview = new WatermarkPreview(previewFrame);
  auto* previewLayout = new QVBoxLayout(previewFrame);
  previewLayout->addWidget(m_preview, 0, Qt::AlignCenter);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("CmdOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  connect(ok, &QPushButton::clicked, this, &SetWMFrm::accept);
  connect(cancel, &QPushButton::clicked, this, &SetWMFrm::reject);

  auto* right = new QVBoxLayout;
  right->addWidget(buildPictureFrame());
  right->addWidget(previewFrame);
  auto* left = new QVBoxLayout;
  left->addWidget(buildTextFrame());
  left->addWidget(buildDateFrame());
  auto* frames = new QHBoxLayout;
  frames->addLayout(left);
  frames->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);

  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | kStyles[i].key), this);
    connect(shortcut, &QShortcut::activated, this, [this, i] {
      if (m_style[i]->isEnabled()) m_style[i]->toggle();
    });
  }
  // The text boxes would take Ctrl+U (and the like) for themselves; the style toggles come first.
  for (QWidget* input : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_fontName->lineEdit()),
                         static_cast<QWidget*>(m_fontSize->lineEdit()), static_cast<QWidget*>(m_angle)})
    input->installEventFilter(this);

  loadControls(current, taskMarks);
}

SetWMFrm::~SetWMFrm() {
  holdGate(false);
}

QGroupBox* SetWMFrm::buildTextFrame() {
  auto* frame = new QGroupBox(QStringLiteral("文字水印"), this);
  m_markText = new QCheckBox(QStringLiteral("捕捉图像上添加文字水印"), frame);
  m_markText->setObjectName(QStringLiteral("Chk_MarkText"));

  m_text = new QLineEdit(frame);
  m_text->setObjectName(QStringLiteral("Txt_wmtText"));
  m_text->setMaxLength(kMaxTextLength);

  m_fontName = new QComboBox(frame);
  m_fontName->setObjectName(QStringLiteral("Cb_wmtFontName"));
  m_fontName->setEditable(true);
  m_fontName->setInsertPolicy(QComboBox::NoInsert);
  m_fontName->addItems(m_families);
  m_fontName->lineEdit()->setMaxLength(kFontNameMaxLength);

  m_fontSize = new QComboBox(frame);
  m_fontSize->setObjectName(QStringLiteral("Cb_wmtFontSize"));
  m_fontSize->setEditable(true);
  m_fontSize->setInsertPolicy(QComboBox::NoInsert);
  m_fontSize->addItems(watermark::fontSizeChoices());
  m_fontSize->lineEdit()->setMaxLength(kFontSizeMaxLength);

  auto* styles = new QHBoxLayout;
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    auto* toggle = new QToolButton(frame);
    toggle->setObjectName(QStringLiteral("Chk_wmtStyle%1").arg(i));
    toggle->setCheckable(true);
    toggle->setText(QLatin1String(kStyles[i].letter));
    toggle->setToolTip(u8(kStyles[i].tooltip));
    QFont look = toggle->font();
    look.setBold(i == 0);
    look.setItalic(i == 1);
    look.setUnderline(i == 2);
    toggle->setFont(look);
    styles->addWidget(toggle);
    m_style[i] = toggle;
  }
  m_colour = new QPushButton(frame);
  m_colour->setObjectName(QStringLiteral("Opt_wmtColor"));
  m_colour->setFixedSize(36, 20);
  auto* colourLabel = new QLabel(QStringLiteral("颜色："), frame);
  styles->addSpacing(12);
  styles->addWidget(colourLabel);
  styles->addWidget(m_colour);
  styles->addStretch();

  m_angle = new QLineEdit(frame);
  m_angle->setObjectName(QStringLiteral("Txt_wmtAngle"));
  m_angle->setMaxLength(watermark::kAngleMaxLength);
  m_angle->setText(QStringLiteral("0.00"));
  m_angle->setFixedWidth(64);
  m_angleSlider = new QSlider(Qt::Horizontal, frame);
  m_angleSlider->setObjectName(QStringLiteral("Slider_wmtAngle"));
  m_angleSlider->setRange(-90, 90);
  m_angleHundredths = new QScrollBar(Qt::Horizontal, frame);
  m_angleHundredths->setObjectName(QStringLiteral("HScroll1"));
  m_angleHundredths->setRange(-18000, 18000);
  m_angleHundredths->hide();
  auto* angleRow = new QHBoxLayout;
  angleRow->addWidget(m_angle);
  auto* degrees = new QLabel(QStringLiteral("度"), frame);
  angleRow->addWidget(degrees);
  angleRow->addStretch();
  auto* angleSlider = sliderWithEnds(m_angleSlider, QStringLiteral("-90"), QStringLiteral("90"), frame);

  auto* textLabel = new QLabel(QStringLiteral("水印文字："), frame);
  auto* fontLabel = new QLabel(QStringLiteral("字体："), frame);
  auto* sizeLabel = new QLabel(QStringLiteral("字号："), frame);
  auto* angleLabel = new QLabel(QStringLiteral("文字旋转："), frame);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(m_markText, 0, 0, 1, 2);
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

  m_textControls = {textLabel,  m_text,      fontLabel, m_fontName, sizeLabel, m_fontSize, m_style[0], m_style[1],
                    m_style[2], colourLabel, m_colour,  angleLabel, m_angle,   degrees,    angleSlider};

  connect(m_markText, &QCheckBox::toggled, this, [this] { refresh(); });
  connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_working.text = text;
    refresh();
  });
  connect(m_fontName, &QComboBox::currentTextChanged, this, &SetWMFrm::fontNameChanged);
  connect(m_fontSize, &QComboBox::currentTextChanged, this, &SetWMFrm::fontSizeChanged);
  connect(m_style[0], &QToolButton::toggled, this, [this](bool on) {
    m_working.bold = on;
    refresh();
  });
  connect(m_style[1], &QToolButton::toggled, this, [this](bool on) {
    m_working.italic = on;
    refresh();
  });
  connect(m_style[2], &QToolButton::toggled, this, [this](bool on) {
    m_working.underline = on;
    refresh();
  });
  connect(m_colour, &QPushButton::clicked, this, &SetWMFrm::chooseColour);
  connect(m_angle, &QLineEdit::textChanged, this, &SetWMFrm::angleChanged);
  connect(m_angleSlider, &QSlider::valueChanged, this, &SetWMFrm::angleSliderMoved);
  return frame;
}

QGroupBox* SetWMFrm::buildPictureFrame() {
  auto* frame = new QGroupBox(QStringLiteral("图像水印"), this);
  m_markPicture = new QCheckBox(QStringLiteral("捕捉图像上添加图像水印"), frame);
  m_markPicture->setObjectName(QStringLiteral("Chk_MarkPic"));
  m_browse = new QToolButton(frame);
  m_browse->setObjectName(QStringLiteral("Cmd_Browser"));
  m_browse->setText(QStringLiteral("..."));
  m_browse->setToolTip(QStringLiteral("浏览并选择水印图像"));

  auto* positionLabel = new QLabel(QStringLiteral("图像水印位置："), frame);
  auto* positions = new QWidget(frame);
  auto* grid = new QGridLayout(positions);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 9; ++i) {
    auto* option = new QRadioButton(positions);
    option->setObjectName(QStringLiteral("PPST%1").arg(i));
    grid->addWidget(option, i / 3, i % 3, Qt::AlignCenter);
    m_position[std::size_t(i)] = option;
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      m_working.picturePosition = i;
      refresh();
    });
  }
  auto* opacityLabel = new QLabel(QStringLiteral("图像水印不透明度："), frame);
  m_opacity = new QSlider(Qt::Horizontal, frame);
  m_opacity->setObjectName(QStringLiteral("Slider_Opacity"));
  m_opacity->setRange(0, 100);
  auto* opacity = sliderWithEnds(m_opacity, QStringLiteral("0%"), QStringLiteral("100%"), frame);

  auto* top = new QHBoxLayout;
  top->addWidget(m_markPicture, 1);
  top->addWidget(m_browse);
  auto* layout = new QVBoxLayout(frame);
  layout->addLayout(top);
  auto* positionRow = new QHBoxLayout;
  positionRow->addWidget(positionLabel);
  positionRow->addWidget(positions);
  positionRow->addStretch();
  layout->addLayout(positionRow);
  layout->addWidget(opacityLabel);
  layout->addWidget(opacity);
  m_pictureControls = {m_browse, positionLabel, positions, opacityLabel, opacity};

  connect(m_markPicture, &QCheckBox::toggled, this, &SetWMFrm::pictureTicked);
  connect(m_browse, &QToolButton::clicked, this, &SetWMFrm::browse);
  connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
    m_working.pictureOpacity = value;
    refresh();
  });
  return frame;
}

QGroupBox* SetWMFrm::buildDateFrame() {
  auto* frame = new QGroupBox(QStringLiteral("时间水印"), this);
  m_markDate = new QCheckBox(QStringLiteral("捕捉图像右下角添加时间戳"), frame);
  m_markDate->setObjectName(QStringLiteral("Chk_MarkDate"));
  m_dateType = new QComboBox(frame);
  m_dateType->setObjectName(QStringLiteral("Cb_wmdType"));
  for (const char* type : kDateTypes) m_dateType->addItem(u8(type));
  auto* styles = new QWidget(frame);
  auto* styleRow = new QHBoxLayout(styles);
  styleRow->setContentsMargins(0, 0, 0, 0);
  const char* const names[] = {"传统", "高对比"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(u8(names[i]), styles);
    option->setObjectName(QStringLiteral("Opt_wmdStyle%1").arg(i));
    styleRow->addWidget(option);
    m_dateStyle[std::size_t(i)] = option;
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      m_working.dateStyle = i;
      refresh();
    });
  }
  styleRow->addStretch();
  auto* typeLabel = new QLabel(QStringLiteral("时间戳类型："), frame);
  auto* styleLabel = new QLabel(QStringLiteral("时间戳风格："), frame);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(m_markDate, 0, 0, 1, 2);
  grid->addWidget(typeLabel, 1, 0);
  grid->addWidget(m_dateType, 1, 1);
  grid->addWidget(styleLabel, 2, 0);
  grid->addWidget(styles, 2, 1);
  grid->setRowStretch(3, 1);
  m_dateControls = {typeLabel, m_dateType, styleLabel, styles};

  connect(m_markDate, &QCheckBox::toggled, this, [this] { refresh(); });
  connect(m_dateType, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    m_working.dateType = index;
    refresh();
  });
  return frame;
}

void SetWMFrm::loadControls(const WatermarkSettings& current, std::optional<MarkFlags> taskMarks) {
  m_loading = true;
  const MarkFlags marks = taskMarks ? *taskMarks : current.globalMarks();
  m_markText->setChecked(marks.testFlag(Mark::Text));
  // A picture box without a usable picture behind it comes up cleared.
  m_markPicture->setChecked(marks.testFlag(Mark::Picture) && !current.pictureFileName.isEmpty() &&
                            watermarkPictureUsable(current.picturePath()));
  m_markDate->setChecked(marks.testFlag(Mark::DateStamp));

  m_text->setText(current.text);
  m_fontName->setEditText(current.fontName);
  m_fontSize->setEditText(watermark::fontSizeText(current.fontSize));
  m_style[0]->setChecked(current.bold);
  m_style[1]->setChecked(current.italic);
  m_style[2]->setChecked(current.underline);
  m_angle->setText(watermark::angleText(current.angle));
  m_angleSlider->setValue(R(current.angle));
  m_angleHundredths->setValue(R(current.angle * 100));

  if (current.picturePosition >= 0 && current.picturePosition < 9)
    m_position[std::size_t(current.picturePosition)]->setChecked(true);
  m_opacity->setValue(R(current.pictureOpacity));

  m_dateType->setCurrentIndex(current.dateType >= 0 && current.dateType < 3 ? current.dateType : -1);
  if (current.dateStyle == 0 || current.dateStyle == 1) m_dateStyle[std::size_t(current.dateStyle)]->setChecked(true);

  // The controls' own rounding (opacity slider) is not an edit: the working copy keeps the settings.
  m_working = current;
  m_loading = false;
  showColour();
  refresh();
}

MarkFlags SetWMFrm::checkedMarks() const {
  MarkFlags marks;
  marks.setFlag(Mark::Picture, m_markPicture->isChecked());
  marks.setFlag(Mark::Text, m_markText->isChecked());
  marks.setFlag(Mark::DateStamp, m_markDate->isChecked());
  return marks;
}

void SetWMFrm::enableFrames() {
  for (QWidget* control : std::as_const(m_textControls)) control->setEnabled(m_markText->isChecked());
  for (QWidget* control : std::as_const(m_pictureControls)) control->setEnabled(m_markPicture->isChecked());
  for (QWidget* control : std::as_const(m_dateControls)) control->setEnabled(m_markDate->isChecked());
}

void SetWMFrm::refresh() {
  if (m_loading) return;
  enableFrames();
  m_preview->showMarks(m_working, checkedMarks());
}

void SetWMFrm::showColour() {
  m_colour->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colourFromBgr(m_working.textColor).name()));
}

void SetWMFrm::fontNameChanged(const QString& text) {
  if (m_loading || !m_families.contains(text)) return;
  m_working.fontName = text;
  refresh();
}

void SetWMFrm::fontSizeChanged(const QString& text) {
  if (m_loading) return;
  const std::optional<double> points = watermark::fontSizeFromText(text);
  if (!points) return;
  m_working.fontSize = *points;
  // A size over the cap shows the cap.
  if (*points == kMaxFontSize && text.trimmed().toDouble() > kMaxFontSize)
    m_fontSize->setEditText(QString::number(kMaxFontSize));
  refresh();
}

void SetWMFrm::angleChanged(const QString& text) {
  if (m_loading) return;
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
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QStringLiteral("-."))) ++cursor;
    const QSignalBlocker block(m_angle);
    m_angle->setText(tidy);
    m_angle->setCursorPosition(qMin(cursor, int(tidy.size())));
  }
  m_working.angle = *value;
  {
    const QSignalBlocker block(m_angleSlider);
    m_angleSlider->setValue(R(*value));
  }
  m_angleHundredths->setValue(R(*value * 100));
  refresh();
}

void SetWMFrm::angleSliderMoved(int degrees) {
  if (m_loading) return;
  m_working.angle = degrees;
  m_angleHundredths->setValue(degrees * 100);
  // While the user types in the box, the box keeps its text.
  if (!m_angle->hasFocus()) {
    const QSignalBlocker block(m_angle);
    m_angle->setText(watermark::angleText(degrees));
  }
  refresh();
}

void SetWMFrm::angleLeft() {
  if (m_angle->text().isEmpty()) m_angle->setText(QStringLiteral("0.0"));
}

void SetWMFrm::chooseColour() {
  const std::optional<QColor> chosen = m_colours.choose(this, colourFromBgr(m_working.textColor));
  if (!chosen) return;
  m_working.textColor = bgrFromColour(*chosen);
  showColour();
  refresh();
}

void SetWMFrm::pictureTicked(bool ticked) {
  if (m_loading) return;
  // Ticking without a picture to show goes straight to choosing one.
  if (ticked && (m_working.pictureFileName.isEmpty() || !watermarkPictureUsable(m_working.picturePath()))) {
    browse();
    return;
  }
  refresh();
}

bool SetWMFrm::browse() {
  FileDialogRequest request;
  request.owner = this;
  request.title = QStringLiteral("选择水印图像");
  request.filters = openFilters();
  request.folder = m_working.pictureFolder;
  request.proposedPath =
      m_working.pictureFolder +
      (m_working.pictureFileName.isEmpty() ? QStringLiteral("watermark.gif") : m_working.pictureFileName);
  request.defaultSuffix = QStringLiteral("bmp");
  for (;;) {
    const std::optional<QString> chosen = m_dialogs.askOpenPath(request);
    if (!chosen) {
      if (m_markPicture->isChecked() && !watermarkPictureUsable(m_working.picturePath())) {
        m_markPicture->setChecked(false);
      }
      refresh();
      return false;
    }
    if (loadWatermarkPicture(*chosen).isNull()) {
      m_messenger.show(MessageIcon::Warning, windowTitle(),
                       QStringLiteral("无法使用此图像文件作为水印，请重新选择水印图像文件。"));
      continue;
    }
    const qsizetype slash = chosen->lastIndexOf(QLatin1Char('/'));
    m_working.pictureFolder = chosen->left(slash + 1);
    m_working.pictureFileName = chosen->mid(slash + 1);
    refresh();
    return true;
  }
}

void SetWMFrm::accept() {
  const MarkFlags marks = checkedMarks();
  m_working.markPicture = marks.testFlag(Mark::Picture);
  m_working.markText = marks.testFlag(Mark::Text);
  m_working.markDate = marks.testFlag(Mark::DateStamp);
  if (m_taskMode) {
    m_taskMarks = marks;
  } else {
    m_working.storeSwitches(m_settings);
    m_runMarks = marks;
  }
  m_working.storeLook(m_settings);
  QDialog::accept();
}

void SetWMFrm::done(int result) {
  QDialog::done(result);
  // No mark left on: the master switch goes off with them (the main window's box follows the setting).
  if (!m_taskMode && m_settings.boolValue(keys::isWM) && !m_runMarks) {
    m_settings.setBool(keys::isWM, false);
  }
  holdGate(false);
}

void SetWMFrm::showEvent(QShowEvent* event) {
  holdGate(true);
  QDialog::showEvent(event);
}

void SetWMFrm::holdGate(bool hold) {
  if (hold == m_holdingGate) return;
  m_holdingGate = hold;
  if (hold) {
    m_gate.hold();
  } else {
    m_gate.release();
  }
}

bool SetWMFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && isStyleKey(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  if (watched != m_angle) return QDialog::eventFilter(watched, event);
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
      if (!watermark::angleKeyAccepted(m_angle->text(), start, length, typed.at(0))) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pictoly
