// Pictures that carry their design: each container written and found again,
// pictures without a design or with a damaged one refused as the open command
// refuses any foreign file, and the carried bytes those saving would write.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "design/DesignCarrier.h"
#include "design/DesignFile.h"
#include "platform/SvgWriter.h"
#include "support/Fixtures.h"

namespace {
DesignData sampleDesign()
{
    DesignData d;
    d.name = QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ");
    d.background = 1;
    d.steps = {stepRecord({0, 1800, 1200, 2400, 1500, 0, 150, 75, 0, 30, 2}),
               stepRecord({11, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0}), // deleted: not carried
               stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5})};
    return d;
}

enum class Container { Png, Svg, Pdf };

// A small picture of each kind, carrying the bytes when they are not empty.
QByteArray picture(Container kind, const QByteArray &carried)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    switch (kind) {
    case Container::Png: {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        carryDesign(image, carried);
        image.save(&out, "PNG");
        break;
    }
    case Container::Svg: {
        SvgWriter svg(out);
        svg.declaration();
        svg.start("svg");
        svg.attribute("xmlns", "http://www.w3.org/2000/svg");
        svg.attribute("width", 30.0);
        svg.attribute("height", 20.0);
        carryDesign(svg, carried);
        svg.start("rect");
        svg.attribute("width", 30.0);
        svg.attribute("height", 20.0);
        svg.end();
        svg.end();
        svg.flush();
        break;
    }
    case Container::Pdf: {
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ"));
        carryDesign(pdf, carried, QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ"));
        QPainter p(&pdf);
        p.drawLine(0, 0, 100, 100);
        p.end();
        break;
    }
    }
    return out.data();
}
} // namespace

class TestDesignCarrier : public QObject {
    Q_OBJECT
private slots:
    void savedBytesAreTheFileBytes();
    void eachContainerCarriesTheDesign_data();
    void eachContainerCarriesTheDesign();
    void picturesOpenAsTheirDesign_data();
    void picturesOpenAsTheirDesign();
    void otherFilesAreNotPictures();
};

void TestDesignCarrier::savedBytesAreTheFileBytes()
{
    // Deleted steps left out, the name's own bytes kept: what saving writes.
    DesignData d = sampleDesign();
    d.nameBytes = QByteArray("\x81\xad\x41", 3); // a code no decoder maps, then "A"
    DesignData live = d;
    live.steps.erase(live.steps.begin() + 1);
    QByteArray expected;
    QCOMPARE(writeDesignBytes(live, expected), DesignFileError::None);
    QCOMPARE(savedDesignBytes(d), expected);
    QCOMPARE(expected.mid(11, 3), *d.nameBytes);

    // A design that cannot be saved carries nothing.
    DesignData bad;
    bad.name = QStringLiteral("😀");
    QVERIFY(savedDesignBytes(bad).isEmpty());
}

void TestDesignCarrier::eachContainerCarriesTheDesign_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("png") << int(Container::Png);
    QTest::newRow("svg") << int(Container::Svg);
    QTest::newRow("pdf") << int(Container::Pdf);
}

void TestDesignCarrier::eachContainerCarriesTheDesign()
{
    QFETCH(int, kind);
    const QByteArray bytes = savedDesignBytes(sampleDesign());
    QVERIFY(!bytes.isEmpty());
    QByteArray found;
    QCOMPARE(findCarriedDesign(picture(Container(kind), bytes), found), CarriedDesign::Found);
    QCOMPARE(found, bytes);
    // The same picture without a design is a picture, carrying none.
    QCOMPARE(findCarriedDesign(picture(Container(kind), QByteArray()), found), CarriedDesign::None);
    QVERIFY(found.isEmpty());
}

void TestDesignCarrier::picturesOpenAsTheirDesign_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("carried"); // "<design>": the sample's saved bytes
    QTest::addColumn<int>("error");
    const int none = int(DesignFileError::None), notDesign = int(DesignFileError::NotDesignFile);
    for (const auto &[name, kind] : {std::pair{"png", Container::Png}, {"svg", Container::Svg}, {"pdf", Container::Pdf}}) {
        QTest::addRow("%s carrying a design", name) << int(kind) << QByteArray("<design>") << none;
        QTest::addRow("%s without one", name) << int(kind) << QByteArray() << notDesign;
        QTest::addRow("%s carrying a damaged one", name) << int(kind) << QByteArray("QRW11\r\nnot a design") << notDesign;
    }
}

void TestDesignCarrier::picturesOpenAsTheirDesign()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, carried);
    QFETCH(int, error);
    const QByteArray saved = savedDesignBytes(sampleDesign());
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.picture");
    writeAll(path, picture(Container(kind), carried == "<design>" ? saved : carried));

    DesignData opened;
    QCOMPARE(int(readDesignFile(path, opened)), error);
    if (error != int(DesignFileError::None))
        return;
    // Step for step, and written again byte for byte.
    QCOMPARE(opened.name, sampleDesign().name);
    QCOMPARE(int(opened.background), 1);
    QCOMPARE(int(opened.steps.size()), 2);
    QCOMPARE(savedDesignBytes(opened), saved);
}

void TestDesignCarrier::otherFilesAreNotPictures()
{
    QByteArray found;
    for (const QByteArray &bytes : {QByteArray(), QByteArray("QRW10\r\n"), QByteArray("PK\x03\x04zip"),
                                    QByteArray("<html><body>not svg</body></html>")})
        QCOMPARE(findCarriedDesign(bytes, found), CarriedDesign::NotAPicture);
    // A large file that is no picture is not read whole to look.
    QVERIFY(!mayCarryDesign(QByteArray("\x7f" "ELF\x02\x01\x01", 7)));
    QVERIFY(mayCarryDesign(QByteArray("  \n<?xml v")));
}

QTEST_MAIN(TestDesignCarrier)
#include "test_design_carrier.moc"
