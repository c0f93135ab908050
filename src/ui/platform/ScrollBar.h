#pragma once
#include <QScrollBar>

// A scroll bar with the classic semantics: Min at the top (left) end and Max
// at the bottom (right) end, also when Min is the larger number. Change comes
// when the value changes (arrows, track, code, and the thumb's release);
// Scroll comes while the thumb is dragged.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation o, QWidget *parent, int min, int max, int value, int smallChange = 1,
              int largeChange = 1);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // The thumb's value; while it is dragged, where it stands now.
    int Value() const { return fromInternal(sliderPosition()); }
    // Setting a value outside the range holds it to the range.
    void setValueVb(int v);

signals:
    void Change(int value);
    void Scroll(int value);

private:
    int toInternal(int v) const { return reversed() ? min_ + max_ - v : v; }
    int fromInternal(int p) const { return reversed() ? min_ + max_ - p : p; }
    bool reversed() const { return min_ > max_; }
    int min_, max_;
};
