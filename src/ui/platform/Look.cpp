#include "ui/platform/Look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

QPalette programPalette()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    const QPalette palette = fusion ? fusion->standardPalette() : QPalette(Qt::lightGray);
    delete fusion;
    return palette;
}

void useProgramLook()
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Set by the program, the palette stays when the desktop's theme changes.
    QApplication::setPalette(programPalette());
}
