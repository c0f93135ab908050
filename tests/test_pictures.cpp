// The program's pictures: each one is compiled in, draws something at any
// size and pixel ratio, and shows what its window expects of it.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QtTest>
#include <cmath>

#include "ui/platform/Icons.h"
#include "support/Images.h"

namespace {
const char *const kNames[] = {"vice",    "fly",     "hackle",     "body",       "tail",       "wing",
                              "toolbox", "bottles", "tailstyle0", "tailstyle1", "tailstyle2", "tailstyle3"};

QImage picture(const char *name, int size = 32, qreal dpr = 1.0)
{
    return programPicture(name, size, dpr).toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaqueCount(const QImage &im)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            n += qAlpha(im.pixel(x, y)) > 128;
    return n;
}


// How many opaque pixels lie within `tolerance` of a colour.
int pixelsNear(const QImage &im, QColor c, int tolerance)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QRgb p = im.pixel(x, y);
            if (qAlpha(p) > 200 && std::abs(qRed(p) - c.red()) <= tolerance
                && std::abs(qGreen(p) - c.green()) <= tolerance && std::abs(qBlue(p) - c.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// Rows between the topmost and bottommost opaque pixel of a column.
int columnSpread(const QImage &im, int x)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < im.height(); ++y)
        if (qAlpha(im.pixel(x, y)) > 128) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return top < 0 ? -1 : bottom - top;
}
} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void eachPictureDraws_data();
    void eachPictureDraws();
    void picturesDiffer();
    void unknownNameDrawsNothing();
    void picturesShowTheirColours_data();
    void picturesShowTheirColours();
    void tailStylesAreBlackFans_data();
    void tailStylesAreBlackFans();
    void tailStylesMirror_data();
    void tailStylesMirror();
    void keptPicturesStayTrue();
};

void TestPictures::eachPictureDraws_data()
{
    QTest::addColumn<QString>("name");
    for (const char *n : kNames)
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestPictures::eachPictureDraws()
{
    QFETCH(QString, name);
    const QByteArray n = name.toLatin1();
    QVERIFY2(QFile::exists(QStringLiteral(":/pictures/%1.svg").arg(name)), "picture not compiled in");

    const QImage small = picture(n.constData(), 32, 1.0);
    QCOMPARE(small.size(), QSize(32, 32));
    QVERIFY2(opaqueCount(small) > 40, "picture almost empty");
    QVERIFY2(opaqueCount(small) < 32 * 32, "picture fills its whole square");

    // At pixel ratio 2 the picture is drawn anew on 64 x 64 device pixels and
    // covers the same place: halved again it matches the 1:1 picture.
    const QPixmap sharpPixmap = programPicture(n.constData(), 32, 2.0);
    QCOMPARE(sharpPixmap.devicePixelRatio(), 2.0);
    const QImage sharp = sharpPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(sharp.size(), QSize(64, 64));
    QImage halved = sharp.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    halved.setDevicePixelRatio(1.0);
    QVERIFY2(meanDifference(halved, small) < 8, qPrintable(QString::number(meanDifference(halved, small))));
    // ...and is not merely the small one blown up.
    const QImage blown = small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(meanDifference(blown, sharp) > 1);

    // The window icon draws the same picture, at any pixel ratio.
    const QIcon icon = programIcon(n.constData());
    QVERIFY(!icon.isNull());
    QImage fromIcon = icon.pixmap(QSize(32, 32), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(fromIcon.size(), QSize(64, 64));
    QCOMPARE(meanDifference(fromIcon, sharp), 0.0);
    // A disabled control shows it faded, not missing.
    const QImage disabled =
        icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(opaqueCount(disabled) > 40);
    QVERIFY(meanDifference(disabled, small) > 1);
}

void TestPictures::picturesDiffer()
{
    for (const char *a : kNames)
        for (const char *b : kNames)
            if (std::strcmp(a, b) < 0)
                QVERIFY2(meanDifference(picture(a), picture(b)) > 2, qPrintable(QString("%1 looks like %2").arg(a, b)));
}

void TestPictures::unknownNameDrawsNothing()
{
    QVERIFY(programIcon("no-such-picture").isNull());
    const QImage im = picture("no-such-picture");
    QCOMPARE(im.size(), QSize(32, 32));
    QCOMPARE(opaqueCount(im), 0);
}

void TestPictures::picturesShowTheirColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("atLeast");
    const QColor red(212, 32, 32), grey(160, 160, 160);
    QTest::newRow("vice grey jaw") << "vice" << grey << 20;
    QTest::newRow("vice red thread") << "vice" << red << 8;
    QTest::newRow("fly yellow tail") << "fly" << QColor(240, 200, 0) << 8;
    QTest::newRow("fly green body") << "fly" << QColor(42, 154, 42) << 20;
    QTest::newRow("fly red band") << "fly" << red << 8;
    QTest::newRow("fly brown hackle") << "fly" << QColor(120, 65, 25) << 15;
    QTest::newRow("hackle red fibres") << "hackle" << red << 40;
    QTest::newRow("hackle white squares") << "hackle" << QColor(255, 255, 255) << 6;
    QTest::newRow("body red") << "body" << red << 40;
    QTest::newRow("tail red") << "tail" << red << 15;
    QTest::newRow("wing red") << "wing" << red << 40;
    QTest::newRow("bottles green") << "bottles" << QColor(32, 160, 32) << 20;
    QTest::newRow("bottles yellow") << "bottles" << QColor(240, 208, 0) << 20;
    QTest::newRow("bottles blue") << "bottles" << QColor(32, 80, 224) << 20;
    QTest::newRow("bottles pink") << "bottles" << QColor(240, 128, 192) << 20;
    QTest::newRow("bottles red") << "bottles" << QColor(224, 32, 32) << 20;
    QTest::newRow("bottles cyan") << "bottles" << QColor(32, 208, 224) << 20;
}

void TestPictures::picturesShowTheirColours()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QFETCH(int, atLeast);
    const int n = pixelsNear(picture(name.toLatin1().constData()), colour, 40);
    QVERIFY2(n >= atLeast, qPrintable(QString::number(n)));
}

void TestPictures::tailStylesAreBlackFans_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opensLeft");
    QTest::addColumn<bool>("curved");
    QTest::newRow("0 straight, left") << "tailstyle0" << true << false;
    QTest::newRow("1 curved, left") << "tailstyle1" << true << true;
    QTest::newRow("2 straight, right") << "tailstyle2" << false << false;
    QTest::newRow("3 curved, right") << "tailstyle3" << false << true;
}

void TestPictures::tailStylesAreBlackFans()
{
    QFETCH(QString, name);
    QFETCH(bool, opensLeft);
    QFETCH(bool, curved);
    const QImage im = picture(name.toLatin1().constData());
    // Black strokes on a transparent ground.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = im.pixel(x, y);
            QVERIFY(qAlpha(p) == 0 || (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40));
        }
    QCOMPARE(qAlpha(im.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(im.pixel(31, 31)), 0);

    // The strokes meet near one edge and spread toward the other.
    const int open = opensLeft ? 5 : 26, meet = opensLeft ? 27 : 4, near = opensLeft ? 22 : 9;
    QVERIFY(columnSpread(im, open) > 16);
    QVERIFY(columnSpread(im, meet) >= 0 && columnSpread(im, meet) < 5);
    // Curved strokes leave the meeting point horizontally, so close to it
    // they are still together; straight ones are already apart.
    if (curved)
        QVERIFY2(columnSpread(im, near) <= 3, qPrintable(QString::number(columnSpread(im, near))));
    else
        QVERIFY2(columnSpread(im, near) >= 5, qPrintable(QString::number(columnSpread(im, near))));
}

void TestPictures::tailStylesMirror_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("straight") << "tailstyle0"
                              << "tailstyle2";
    QTest::newRow("curved") << "tailstyle1"
                            << "tailstyle3";
}

void TestPictures::tailStylesMirror()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    const QImage a = picture(left.toLatin1().constData(), 32, 1.0).mirrored(true, false);
    const QImage b = picture(right.toLatin1().constData(), 32, 1.0);
    QVERIFY(meanDifference(a, b) < 1.0);
}

// Pictures are drawn once and kept; what is handed out must still be what a
// fresh drawing would give.
void TestPictures::keptPicturesStayTrue()
{
    const QImage first = picture("hackle");
    // A caller drawing over its copy does not spoil the next one.
    QPixmap spoiled = programPicture("hackle");
    QPainter(&spoiled).fillRect(0, 0, 32, 32, Qt::red);
    QCOMPARE(meanDifference(picture("hackle"), first), 0.0);

    // An icon painted on a plain 2:1 surface is the sharp picture, not the
    // 1:1 one blown up; on a painter that scales it is drawn for that scale.
    const QIcon icon = programIcon("hackle");
    const QImage sharp = picture("hackle", 32, 2.0);
    for (const bool scaled : {false, true}) {
        QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        target.setDevicePixelRatio(scaled ? 1.0 : 2.0);
        QPainter painter(&target);
        if (scaled)
            painter.scale(2, 2);
        icon.paint(&painter, QRect(0, 0, 32, 32));
        painter.end();
        QImage got = target.convertToFormat(QImage::Format_ARGB32);
        got.setDevicePixelRatio(1.0);
        QImage want = sharp;
        want.setDevicePixelRatio(1.0);
        QVERIFY2(meanDifference(got, want) < 2, qPrintable(QString::number(meanDifference(got, want))));
    }

    // The faded look follows the window colour of the moment.
    const QPalette old = QGuiApplication::palette();
    const auto faded = [&](QColor window) {
        QPalette p = old;
        p.setColor(QPalette::Window, window);
        QApplication::setPalette(p);
        return icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage onWhite = faded(Qt::white);
    const QImage onBlack = faded(Qt::black);
    QApplication::setPalette(old);
    QVERIFY(meanDifference(onWhite, onBlack) > 20);
    QVERIFY(pixelsNear(onWhite, Qt::black, 60) == 0);
    QCOMPARE(meanDifference(faded(Qt::white), onWhite), 0.0);
    QApplication::setPalette(old);
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
