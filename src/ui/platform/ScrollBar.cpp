/*
 * Keeps the toolkit's range ascending and mirrors values on the way in and out when Min is the
 * larger: with Min 10 and Max 0, a value of 3 is held as 7 and reported as 3.
 */
#include "ui/platform/ScrollBar.h"

#include <algorithm>

ScrollBar::ScrollBar(Qt::Orientation o, QWidget *parent, int min, int max, int value, int smallChange, int largeChange)
    : QScrollBar(o, parent), min_(min), max_(max)
{
    setRange(std::min(min, max), std::max(min, max));
    setSingleStep(smallChange);
    setPageStep(largeChange);
    // Without tracking the value changes on release; the drag itself is Scroll.
    setTracking(false);
    // Set before the connections below, so the starting value emits no Change.
    setValueVb(value);
    connect(this, &QAbstractSlider::valueChanged, this, [this](int p) { emit Change(fromInternal(p)); });
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int p) { emit Scroll(fromInternal(p)); });
}

void ScrollBar::setValueVb(int v) { setValue(toInternal(std::clamp(v, std::min(min_, max_), std::max(min_, max_)))); }
