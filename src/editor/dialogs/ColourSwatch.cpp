/*
 * A tool button whose icon shows its colour. A click asks ColorChooser for a new colour, and only
 * a valid choice updates the icon and emits colourChosen.
 */
#include "editor/dialogs/ColourSwatch.h"

#include "core/ColorChooser.h"

#include <QPainter>
#include <QPixmap>

namespace pictoly {

ColourSwatch::ColourSwatch(const QString& name, const QColor& colour, ColorChooser& chooser, QWidget* parent)
    : QToolButton(parent), m_chooser(chooser) {
  setObjectName(name);
  setIconSize(QSize(40, 18));
  setAutoRaise(false);
  setColour(colour);
  connect(this, &QToolButton::clicked, this, &ColourSwatch::choose);
}

void ColourSwatch::setColour(const QColor& colour) {
  m_colour = colour;
  QPixmap pixmap(iconSize());
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  // The rectangle is shrunk by one so that the one-pixel black border falls on the pixmap's last
  // row and column.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  painter.end();
  setIcon(QIcon(pixmap));
}

void ColourSwatch::choose() {
  const std::optional<QColor> chosen = m_chooser.choose(window(), m_colour);
  if (!chosen || !chosen->isValid()) return;
  setColour(*chosen);
  emit colourChosen(*chosen);
}

}  // namespace pictoly
