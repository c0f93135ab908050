#include "core/base/Fonts.h"

#include <QString>
#include <QStringList>

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"),
                               QStringList() << QStringLiteral("IPAGothic") << QStringLiteral("Noto Sans Mono CJK JP"));
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"),
                               QStringList() << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP"));
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList() << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif"));
}

QFont layoutFont(const char *family, double points, bool bold)
{
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
