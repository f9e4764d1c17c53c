#pragma once

#include <QImage>
#include <QWidget>

class QDialog;
class QLabel;
class QSlider;
class QSpinBox;

namespace pictoly {

// The preview box of the mosaic and effects dialogs: the picture it is given, centred on the editor's
// grey, one picture pixel to one screen pixel.
class RedactionPreviewPane final : public QWidget {
  Q_OBJECT
 public:
  // In logical pixels.
  static QSize boxSize() { return {360, 240}; }
  // In the screen pixels of `widget`'s screen: the largest picture the box shows whole.
  static QSize boxPixels(const QWidget* widget);

  explicit RedactionPreviewPane(QWidget* parent);
  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
};

// A strength from `low` to `high`: a caption, a slider with its ends, a number box and a unit, kept
// together; each change by the user is reported once. The box is a spin box: it takes "1" on the way
// to "16" where the smallest value is 2, and refuses numbers beyond the limits.
class RedactionStrength final : public QWidget {
  Q_OBJECT
 public:
  struct Spec {
    QString caption;  // with its "&" key
    QString unit;
    const char* name;  // object names: "Sld" + name, "Txt" + name
    int low;
    int high;
  };
  RedactionStrength(const Spec& spec, int value, QWidget* parent);

  int value() const;
  QSlider* slider() const { return m_slider; }

 signals:
  void changed(int value);

 private:
  QSlider* m_slider;
  QSpinBox* m_box;
};

// The "预览" frame around a new preview pane.
QWidget* previewFrame(QWidget* parent, RedactionPreviewPane*& pane);

// "确定" (the default button, CmdOk) and "取消" (CmdCancel), accepting and rejecting `dialog`.
QWidget* okCancelButtons(QDialog& dialog);

// The look of the editor's small dialogs: modal, with a title and a close button but no minimise or
// maximise, centred on the editor (its parent).
void setUpEditorDialog(QDialog& dialog, const QString& objectName, const QString& title);

}  // namespace pictoly
