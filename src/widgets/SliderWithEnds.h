#pragma once

#include <QString>

class QSlider;
class QWidget;

namespace pictoly {

// A slider with the labels of its two ends under it, as one widget to lay out (and to enable or disable).
QWidget* sliderWithEnds(QSlider* slider, const QString& low, const QString& high, QWidget* parent);

}  // namespace pictoly
