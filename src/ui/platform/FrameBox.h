#pragma once
#include <QGroupBox>

// A frame as the platform draws one: an etched border whose top line runs
// through the middle of the caption, the caption breaking it near the left,
// and the whole control in the button-face colour. Its children take their
// places from its outer top-left corner.
class FrameBox : public QGroupBox {
public:
    FrameBox(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;
};
