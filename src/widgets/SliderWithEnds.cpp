/*
 * Wraps a slider and its two end labels in one margin-free widget: the slider spans both columns
 * of the first row, with the low label at the left and the high label at the right below it.
 */
#include "widgets/SliderWithEnds.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace pictoly {

QWidget* sliderWithEnds(QSlider* slider, const QString& low, const QString& high, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(slider, 0, 0, 1, 2);
  grid->addWidget(new QLabel(low, box), 1, 0, Qt::AlignLeft);
  grid->addWidget(new QLabel(high, box), 1, 1, Qt::AlignRight);
  return box;
}

}  // namespace pictoly
