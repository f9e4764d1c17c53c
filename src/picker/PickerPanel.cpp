/*
 * Builds the picker's panel at fixed logical-pixel positions and keeps its views in step with the
 * colour it is given. showColour updates the labels, the swatch and the zoom view. The palette
 * view reports pointer moves over palette cells through the handler set by onPalettePicked, which
 * shows the colour on the panel first and then forwards it. Each menu action, one per palette kind
 * in enum order, swaps the palette picture and passes the choice to the handler set by
 * onPaletteChosen.
 */
#include "picker/PickerPanel.h"

#include "picker/PickerRules.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace pictoly {
namespace {

constexpr int kWidth = 217;
constexpr int kMargin = 8;
constexpr QRect kSwatch(kMargin, kMargin, 50, 50);
constexpr int kValueLeft = 66;
constexpr int kZoomPixels = 9;  // pixels shown across the magnified view
constexpr int kZoomScale = 6;   // logical pixels per pixel there
// The zoom view sits in the top right corner: 217 - 8 - 9 * 6 puts its left edge at 155, a 54 x 54
// square at the margin's height.
constexpr QRect kZoom(kWidth - kMargin - kZoomPixels * kZoomScale, kMargin, kZoomPixels* kZoomScale,
                      kZoomPixels* kZoomScale);
constexpr int kHexTop = 64;
constexpr int kPaletteTop = 90;
constexpr int kHelpLineHeight = 15;

const QStringList& helpLines() {
  static const QStringList lines = {
      QStringLiteral("鼠标左键：取色并将色值复制到剪贴板"), QStringLiteral("鼠标中键：锁定/浮动此调色板位置"),
      QStringLiteral("鼠标右键：退出紫晶鹿屏幕取色工具"), QStringLiteral("键盘Ｚ键：显示/隐藏此调色板")};
  return lines;
}

QRect outlined(const QRect& rect) {
  return rect.adjusted(-1, -1, 0, 0);
}

}  // namespace

// The palette picture at one logical pixel per pixel; the pointer on it picks, grid lines skipped.
class PaletteView final : public QWidget {
 public:
  explicit PaletteView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pic_Palette"));
    setMouseTracking(true);
  }
  void setPicture(QImage picture) {
    m_picture = std::move(picture);
    // The view takes the picture's size, 181 x 121 for every palette, so the picture is drawn
    // unscaled and a widget pixel is a palette pixel.
    resize(m_picture.size());
    update();
  }
  std::function<void(QRgb, const QImage&)> picked;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint pixel = event->position().toPoint();
    // Accepted even when nothing is picked, so moves over the palette do not go on to the panel.
    event->accept();
    // Until onPalettePicked sets a handler, moves do nothing; on a grid line the colour shown
    // stays as it was.
    if (!m_picture.rect().contains(pixel) || onPaletteGridLine(pixel) || !picked) return;
    const int half = kZoomPixels / 2;
    // Example: pixel (15, 25) sends its colour and the 9 x 9 block from (11, 21) to (19, 29), with
    // that pixel in the middle.
    picked(m_picture.pixel(pixel), m_picture.copy(pixel.x() - half, pixel.y() - half, kZoomPixels, kZoomPixels));
  }

 private:
  QImage m_picture;
};

// The pixels around the pointer, enlarged, the middle one framed.
class ZoomView final : public QWidget {
 public:
  explicit ZoomView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pic_Zoom"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setPixels(const QImage& pixels) {
    m_pixels = pixels;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A null image, as the constructor passes, leaves the view plain black.
    if (m_pixels.isNull()) return;
    painter.drawImage(rect(), m_pixels);
    // With 54 pixels across for 9 pixels, a cell is 6 wide and the middle cell spans 24..29; the
    // white frame lies one pixel outside it (23 and 30), the black one two pixels outside (22 and
    // 31).
    const int cell = width() / m_pixels.width();
    const QRect middle((m_pixels.width() / 2) * cell, (m_pixels.height() / 2) * cell, cell, cell);
    painter.setPen(Qt::white);
    painter.drawRect(middle.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::black);
    painter.drawRect(middle.adjusted(-2, -2, 1, 1));
  }

 private:
  QImage m_pixels;
};

PickerPanel::PickerPanel(PaletteKind palette, QWidget* parent)
    : QWidget(parent),
      m_palette(palette),
      m_red(addLabel(QStringLiteral("Lbl_R"), QRect(kValueLeft, kMargin, 80, 16))),
      m_green(addLabel(QStringLiteral("Lbl_G"), QRect(kValueLeft, kMargin + 17, 80, 16))),
      m_blue(addLabel(QStringLiteral("Lbl_B"), QRect(kValueLeft, kMargin + 34, 80, 16))),
      m_hex(addLabel(QStringLiteral("Lbl_Hex"), QRect(kMargin, kHexTop, 96, 20))),
      m_menuButton(new QToolButton(this)),
      m_menu(new QMenu(this)),
      m_paletteView(new PaletteView(this)),
      m_zoom(new ZoomView(this)) {
  setObjectName(QStringLiteral("PickerPanel"));
  // The background is filled before paintEvent runs, so the border, swatch and frames are drawn
  // over an opaque panel.
  setAutoFillBackground(true);
  setMouseTracking(true);

  QFont hexFont = m_hex->font();
  hexFont.setBold(true);
  hexFont.setPixelSize(16);
  m_hex->setFont(hexFont);
  m_hex->setTextInteractionFlags(Qt::NoTextInteraction);

  m_zoom->setGeometry(kZoom);

  m_menu->setObjectName(QStringLiteral("Menu_Palette"));
  // A QActionGroup is exclusive by default, so checking one palette unchecks the others.
  auto* group = new QActionGroup(m_menu);
  for (int index = 0; index < kPaletteKindCount; ++index) {
    const auto kind = static_cast<PaletteKind>(index);
    QAction* action = m_menu->addAction(paletteName(kind));
    action->setCheckable(true);
    action->setChecked(kind == palette);
    group->addAction(action);
    // setChecked in showPalette emits no triggered signal, so the handler runs once per menu
    // choice.
    connect(action, &QAction::triggered, this, [this, kind] {
      showPalette(kind);
      if (m_chosen) m_chosen(kind);
    });
  }
  m_menuButton->setObjectName(QStringLiteral("Cmd_Palette"));
  m_menuButton->setText(QStringLiteral("调色板"));
  m_menuButton->setMenu(m_menu);
  m_menuButton->setPopupMode(QToolButton::InstantPopup);
  m_menuButton->setGeometry(kWidth - kMargin - 90, kHexTop - 1, 90, 22);

  m_paletteView->setPicture(palettePicture(palette));
  // (217 - 181) / 2 centres the palette at x 18.
  m_paletteView->move((kWidth - m_paletteView->width()) / 2, kPaletteTop);

  QFont helpFont = font();
  helpFont.setPixelSize(11);
  int top = m_paletteView->geometry().bottom() + 6;
  for (int line = 0; line < helpLines().size(); ++line) {
    QLabel* help = addLabel(QStringLiteral("Lbl_Help%1").arg(line), QRect(kMargin, top, kWidth - 2 * kMargin, 14));
    help->setFont(helpFont);
    help->setText(helpLines()[line]);
    top += kHelpLineHeight;
  }
  // Lines step by 15 but labels are 14 high, so the last step's extra pixel comes off: with four
  // lines top ends at 276 and the panel is 283 high, 8 pixels below the last label.
  setFixedSize(kWidth, top + kMargin - (kHelpLineHeight - 14));
  showColour(m_colour, {});
}

QLabel* PickerPanel::addLabel(const QString& name, const QRect& geometry) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setGeometry(geometry);
  // Moves over a label fall through to the panel, whose mouseMoveEvent accepts them.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

void PickerPanel::showColour(QRgb colour, const QImage& surroundings) {
  m_colour = colour;
  m_red->setText(QStringLiteral("R：%1").arg(qRed(colour)));
  m_green->setText(QStringLiteral("G：%1").arg(qGreen(colour)));
  m_blue->setText(QStringLiteral("B：%1").arg(qBlue(colour)));
  m_hex->setText(colourHexText(colour));
  m_zoom->setPixels(surroundings);
  // Only the swatch and its frame are repainted here; the labels and the zoom view repaint
  // themselves.
  update(outlined(kSwatch));
}

void PickerPanel::showPalette(PaletteKind palette) {
  m_palette = palette;
  m_paletteView->setPicture(palettePicture(palette));
  const auto actions = m_menu->actions();
  // Indexing the menu by enum value relies on its actions having been added in PaletteKind order,
  // with no others.
  actions[static_cast<int>(palette)]->setChecked(true);
}

void PickerPanel::onPalettePicked(std::function<void(QRgb, const QImage&)> picked) {
  // A later call replaces the earlier handler.
  m_paletteView->picked = [this, picked = std::move(picked)](QRgb colour, const QImage& surroundings) {
    showColour(colour, surroundings);
    picked(colour, surroundings);
  };
}

void PickerPanel::onPaletteChosen(std::function<void(PaletteKind)> chosen) {
  m_chosen = std::move(chosen);
}

QWidget* PickerPanel::paletteView() const {
  return m_paletteView;
}

QWidget* PickerPanel::zoomView() const {
  return m_zoom;
}

void PickerPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  // Shrinking by one puts the one-pixel border on the panel's last column and row instead of just
  // outside it.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.fillRect(kSwatch, QColor::fromRgb(m_colour));
  painter.drawRect(outlined(kSwatch));
  painter.drawRect(outlined(m_paletteView->geometry()));
}

void PickerPanel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();  // the panel covers the snapshot: what lies under it is not picked
}

}  // namespace pictoly
