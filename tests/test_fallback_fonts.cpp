// The fallback fonts beside the program are loaded only where the system
// lacks every face the windows name, and then stand in for them.
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/base/Fonts.h"

class TestFallbackFonts : public QObject {
    Q_OBJECT
private slots:
    void loadedOnlyWhereEveryFaceIsMissing_data();
    void loadedOnlyWhereEveryFaceIsMissing();
};

void TestFallbackFonts::loadedOnlyWhereEveryFaceIsMissing_data()
{
    QTest::addColumn<QStringList>("files");   // what the folder holds
    QTest::addColumn<bool>("oneFacePresent"); // a wanted face the system has
    QTest::addColumn<QStringList>("loaded");
    const QStringList ipa{QStringLiteral("IPAPGothic")};
    QTest::newRow("every face missing") << QStringList{"ipagp.ttf"} << false << ipa;
    QTest::newRow("one face there") << QStringList{"ipagp.ttf"} << true << QStringList();
    QTest::newRow("a file that is no font beside it") << QStringList{"broken.ttf", "ipagp.ttf"} << false << ipa;
    QTest::newRow("no font in the folder") << QStringList{"readme.txt"} << false << QStringList();
    QTest::newRow("no folder") << QStringList() << false << QStringList();
}

void TestFallbackFonts::loadedOnlyWhereEveryFaceIsMissing()
{
    QFETCH(QStringList, files);
    QFETCH(bool, oneFacePresent);
    QFETCH(QStringList, loaded);
    QTemporaryDir dir;
    const QString folder = files.isEmpty() ? dir.filePath(QStringLiteral("none")) : dir.path();
    for (const QString &name : files) {
        if (name == QLatin1String("ipagp.ttf")) {
            QVERIFY2(QFile::copy(QStringLiteral(QUOBRINT_FALLBACK_FONT), dir.filePath(name)), QUOBRINT_FALLBACK_FONT);
        } else {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no font\n");
        }
    }
    QStringList wanted{QStringLiteral("Quobrint Missing Face")};
    if (oneFacePresent) {
        QVERIFY(!QFontDatabase::families().isEmpty());
        wanted << QFontDatabase::families().first();
    }
    QCOMPARE(loadFallbackFonts(folder, wanted), loaded);
    if (!loaded.isEmpty()) {
        // The loaded face is the one a layout font falls back to.
        installFontSubstitutes();
        QCOMPARE(QFontInfo(layoutFont("ＭＳ Ｐゴシック", 9)).family(), QStringLiteral("IPAPGothic"));
    }
}

QTEST_MAIN(TestFallbackFonts)
#include "test_fallback_fonts.moc"
