/*
 * Lets the windows' layout fonts resolve on systems that lack them. Substitutions are registered
 * by family name, so a font from layoutFont() picks them up without knowing of them, and
 * loadFallbackFonts() adds font files when no wanted face is present. japaneseFaces() repeats the
 * names in the two Japanese substitutions, so both places must change together.
 */
#include "core/base/Fonts.h"

#include <QDir>
#include <QFontDatabase>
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

QStringList japaneseFaces()
{
    return {QString::fromUtf8("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
            QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

QStringList loadFallbackFonts(const QString &folder, const QStringList &wanted)
{
    QStringList loaded;
    // One face present is enough: the list returned is then still empty and no file is loaded.
    for (const QString &face : wanted)
        if (QFontDatabase::hasFamily(face))
            return loaded;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                                                     QDir::Name);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(QDir(folder).filePath(file));
        // A file that cannot be loaded gives -1 and is passed over; the rest still load.
        if (id >= 0)
            loaded << QFontDatabase::applicationFontFamilies(id);
    }
    return loaded;
}
