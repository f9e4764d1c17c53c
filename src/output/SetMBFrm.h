#pragma once

#include "output/SaveFormat.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace pictoly {

class FileNamer;
class Messenger;
class NumberBox;
class SettingValues;

// "　举例：" and three example names (start value, +1, +2) with the format's upper-case extension.
QString templateSampleText(const QString& pattern, qint32 startValue, SaveFormat format);
// The warning for a template (already trimmed) that cannot be stored; nothing when it is fine.
std::optional<QString> templateProblem(const QString& pattern);

// The file-name template dialog: template and start value, live examples, checked on OK.
// The opener keeps the capture triggers closed while it is open.
class SetMBFrm final : public QDialog {
  Q_OBJECT
 public:
  SetMBFrm(SettingValues& settings, FileNamer& namer, Messenger& messenger, QWidget* parent = nullptr);

  QLineEdit* templateField() const { return m_template; }
  QLineEdit* startValueField() const;
  QScrollBar* startValueBar() const;
  QLabel* sampleLabel() const { return m_sample; }

  // "确定": stores template and start value and restarts the counter, or warns and stays open.
  void confirm();

 private:
  void showSample();

  SettingValues& m_settings;
  FileNamer& m_namer;
  Messenger& m_messenger;
  QLineEdit* m_template = nullptr;
  NumberBox* m_startBox = nullptr;
  QLabel* m_sample = nullptr;
};

}  // namespace pictoly
