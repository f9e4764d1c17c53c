/*
 * Sets up the size label's look once, then changes its text and size only when the size text
 * changes.
 */
#include "selector/SizeLabel.h"

#include "selector/SizeLabelPlacement.h"

namespace pictoly {
namespace {

constexpr int kFontPixels = 12;

}  // namespace

SizeLabel::SizeLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("SizeTip"));
  setWindowTitle(objectName());
  // Mouse events pass through the label to the window beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  // A plain box takes the text's colour for its edge.
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setMargin(3);
  setAlignment(Qt::AlignCenter);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(32, 32, 32));
  palette.setColor(QPalette::WindowText, QColor(245, 245, 245));
  setPalette(palette);
  QFont font = this->font();
  font.setPixelSize(kFontPixels);
  setFont(font);
}

void SizeLabel::showSize(QSize size) {
  const QString text = selectionSizeText(size);
  // Pointer moves that leave the size unchanged neither reset the text nor resize the label.
  if (text == this->text()) return;
  setText(text);
  // The box follows the text's width, e.g. growing when a side reaches four digits.
  resize(sizeHint());
}

}  // namespace pictoly
