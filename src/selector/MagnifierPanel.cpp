/*
 * Builds the magnifier panel as a fixed-size frame. The lens widget sits centred at the top, the
 * read-out under it, and the mouse and keyboard help frames are stacked below. showView passes
 * each selector view on, and the lens repaints only when its pointer, outline or cross changed.
 */
#include "selector/MagnifierPanel.h"

#include "selector/MagnifierLens.h"
#include "selector/MagnifierPlacement.h"
#include "selector/SelectorModel.h"
#include "selector/SelectorTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pictoly {

// `PicFD`: paints the lens from the frozen image.
class MagnifierViewWidget final : public QWidget {
 public:
  // Keeps a reference to the image, not a copy: the image must outlive the widget, and reassigning
  // it changes what the lens paints.
  MagnifierViewWidget(const QImage& frozen, QWidget* parent) : QWidget(parent), m_frozen(frozen) {
    setObjectName(QStringLiteral("PicFD"));
    setFixedSize(MagnifierLens::kViewSize);
    // The lens paints every pixel, starting with a black fill, so no background clearing is needed
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void follow(QPoint pointer, const QRect& outline, bool cross) {
    // Skipping unchanged input avoids a repaint on every selector tick.
    if (pointer == m_pointer && outline == m_outline && cross == m_cross) return;
    m_pointer = pointer;
    m_outline = outline;
    m_cross = cross;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    MagnifierLens::paint(painter, m_frozen, m_pointer, m_outline, m_cross);
  }

 private:
  const QImage& m_frozen;
  QPoint m_pointer;
  QRect m_outline;
  bool m_cross = false;
};

namespace {

constexpr int kMargin = 6;
constexpr int kFontPixels = 12;

QGroupBox* helpFrame(const QString& objectName, const QString& title, const QStringList& lines, QWidget* parent) {
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(objectName);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(8, 2, 4, 4);
  layout->setSpacing(1);
  for (const QString& line : lines) layout->addWidget(new QLabel(line, frame));
  return frame;
}

}  // namespace

MagnifierPanel::MagnifierPanel(const QImage& frozen, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("FFd"));
  setFixedSize(kMagnifierPanelSize);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(240, 240, 240));
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  QFont font = this->font();
  font.setPixelSize(kFontPixels);
  setFont(font);

  m_lens = new MagnifierViewWidget(frozen, this);
  // The lens is centred horizontally, kMargin below the top.
  m_lens->move((width() - m_lens->width()) / 2, kMargin);

  m_readout = new QLabel(this);
  m_readout->setObjectName(QStringLiteral("Lbl_sb"));
  m_readout->setAlignment(Qt::AlignCenter);
  // QRect::bottom() is the last row inside, so +3 leaves a two-pixel gap.
  m_readout->setGeometry(kMargin, m_lens->geometry().bottom() + 3, width() - 2 * kMargin, 18);

  QGroupBox* mouse = helpFrame(QStringLiteral("FrameMouse"), mouseHelpTitle(), mouseHelpLines(), this);
  QGroupBox* keys = helpFrame(QStringLiteral("FrameKeys"), keyboardHelpTitle(), keyboardHelpLines(), this);
  const int frameWidth = width() - 2 * kMargin;
  mouse->setGeometry(kMargin, m_readout->geometry().bottom() + 3, frameWidth, mouse->sizeHint().height());
  // The keyboard frame takes what is left of the panel.
  const int keysTop = mouse->geometry().bottom() + 3;
  // With this height the keyboard frame's last row lands kMargin - 2 pixels above the panel's last
  // row, whatever height the mouse frame took.
  keys->setGeometry(kMargin, keysTop, frameWidth, height() - kMargin + 2 - keysTop);
}

void MagnifierPanel::showView(const SelectorView& view) {
  m_lens->follow(view.pointer, view.outline, view.crossVisible);
  // Comparing first avoids setting an unchanged text on every view.
  if (m_readout->text() != view.readout) m_readout->setText(view.readout);
}

}  // namespace pictoly
