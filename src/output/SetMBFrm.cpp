/*
 * Builds the modal file-name template dialog and checks what it stores. The template field and the
 * start-value box both redraw the sample label through showSample, which reads SaveType to choose
 * the extension shown. Only confirm writes anything: it stores the trimmed template and the start
 * value, then resets the namer's counter.
 */
#include "output/SetMBFrm.h"

#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "output/FileNaming.h"
#include "settings/SettingValues.h"
#include "widgets/NumberBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pictoly {
namespace {

constexpr qint32 kMaxStartValue = 10000;
constexpr int kTemplateMaxLength = 100;
constexpr int kStartValueMaxLength = 5;

}  // namespace

QString templateSampleText(const QString& pattern, qint32 startValue, SaveFormat format) {
  const QString extension = extensionOf(format).toUpper();
  QString text = QStringLiteral("　举例：");
  // Example: start value 7 with format Png lists the names templateName gives for 7, 8 and 9, each
  // followed by ".PNG".
  for (qint32 i = 0; i < 3; ++i) text += QStringLiteral("\n　") + templateName(pattern, startValue + i) + extension;
  return text;
}

std::optional<QString> templateProblem(const QString& pattern) {
  if (pattern.isEmpty()) return QStringLiteral("文件名模板内容不能为空!");
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  // The first forbidden character found ends the scan. The warning then lists all nine forbidden
  // characters, not just the one found.
  for (const QChar c : pattern) {
    if (forbidden.contains(c)) {
      return QStringLiteral("文件名模板中不能包括以下字符:\n\n") + QString(12, QLatin1Char(' ')) +
             QStringLiteral("\\ / : * ? ") + QLatin1Char('"') + QStringLiteral(" < > |");
    }
  }
  return std::nullopt;
}

SetMBFrm::SetMBFrm(SettingValues& settings, FileNamer& namer, Messenger& messenger, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_namer(namer), m_messenger(messenger) {
  setObjectName(QStringLiteral("SetMBFrm"));
  setWindowTitle(QStringLiteral("图像文件名模板"));
  setModal(true);

  // Filled from ImgMB when the dialog is built; the field caps its text at 100 characters.
  m_template = new QLineEdit(m_settings.text(keys::ImgMB), this);
  m_template->setObjectName(QStringLiteral("Txt_mb"));
  m_template->setMaxLength(kTemplateMaxLength);

  // The start value is bounded to 0..10000 and typed with at most five digits.
  m_startBox = new NumberBox({.fieldName = "GW",
                              .barName = "VSW",
                              .low = 0,
                              .high = [] { return kMaxStartValue; },
                              .maxLength = kStartValueMaxLength},
                             this);

  m_sample = new QLabel(this);
  m_sample->setObjectName(QStringLiteral("Lbl_Sample"));

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("Cmd_OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("Cmd_Cancel"));

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("模板："), this), 0, 0);
  fields->addWidget(m_template, 0, 1, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("起始值："), this), 1, 0);
  fields->addWidget(m_startBox->field(), 1, 1);
  fields->addWidget(m_startBox->bar(), 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  for (const char* line :
       {"设置一个捕捉图像文件的自动命名模板", "使用字符'#'表示数字动态递增部分", "使用其它字符指定固定文件名"})
    layout->addWidget(new QLabel(QString::fromUtf8(line), this));
  layout->addLayout(fields);
  layout->addWidget(m_sample);
  layout->addLayout(buttons);

  // Edits in either field redraw the examples.
  connect(m_template, &QLineEdit::textChanged, this, &SetMBFrm::showSample);
  connect(m_startBox, &NumberBox::valueEdited, this, &SetMBFrm::showSample);
  connect(ok, &QPushButton::clicked, this, &SetMBFrm::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  m_startBox->setValue(m_settings.intValue(keys::StartValue1));
  // Draws the examples once for the stored values, before any edit.
  showSample();
}

QLineEdit* SetMBFrm::startValueField() const {
  return m_startBox->field();
}

QScrollBar* SetMBFrm::startValueBar() const {
  return m_startBox->bar();
}

void SetMBFrm::showSample() {
  // A SaveType outside 1..5 shows the PNG extension, matching what the storage page shows for it.
  const auto format = formatFromSaveType(m_settings.intValue(keys::SaveType)).value_or(SaveFormat::Png);
  m_sample->setText(templateSampleText(m_template->text(), m_startBox->value(), format));
}

void SetMBFrm::confirm() {
  // Trimmed first, so a template of only spaces counts as empty and is rejected.
  const QString pattern = m_template->text().trimmed();
  if (const std::optional<QString> problem = templateProblem(pattern)) {
    m_messenger.show(MessageIcon::Warning, productName(), *problem);
    // An empty entry is cleared, which drops any spaces; a bad one is selected whole so that
    // typing replaces it.
    if (pattern.isEmpty()) {
      m_template->clear();
    } else {
      m_template->selectAll();
    }
    m_template->setFocus();
    return;
  }
  const qint32 startValue = m_startBox->value();
  // Both keys are written before the namer restarts at the start value, and accept comes last. A
  // rejected template returns earlier and changes nothing.
  m_settings.setText(keys::ImgMB, pattern);
  m_settings.setInt(keys::StartValue1, startValue);
  m_namer.setCounter(startValue);
  accept();
}

}  // namespace pictoly
