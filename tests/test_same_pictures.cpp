// The Windows build's renderer draws what the Linux build's does: for every
// sample design on both backgrounds at every scale, byte for byte the same
// SVG and pixel for pixel the same PNG. The Linux build writes its pictures
// into $QUOBRINT_SAME_PICTURES; the Windows build, run under Wine, compares
// its own with them (scripts/windows.sh test runs both).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/design/DesignFile.h"
#include "support/Images.h"
#include "support/Samples.h"

namespace {
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every sample on either background, as design files in the folder: their names.
QStringList writeSamples(const QString &folder)
{
    QStringList names;
    for (const Sample &s : samples()) {
        // A sample read from the test data is empty where that is not found.
        if (s.design.steps.empty())
            return {};
        for (int16_t background : {0, 1}) {
            DesignData d = s.design;
            d.background = background;
            const QString name = QString::fromLatin1(s.name) + (background ? "-on-black" : "-on-white");
            QByteArray bytes;
            if (!writeDesignBytes(d, bytes))
                return {};
            QFile f(QDir(folder).filePath(name + ".qrw"));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return {};
            names << name;
        }
    }
    return names;
}

// The renderer draws every design into out/ in one run; its error output, or nothing.
QString render(const QString &folder, const QStringList &names, const char *format, int scale)
{
    QStringList args{"-o", QDir(folder).filePath("out"), "-f", format, "--scale", QString::number(scale)};
    for (const QString &name : names)
        args << QDir(folder).filePath(name + ".qrw");
    QProcess p;
    p.start(QStringLiteral(QUOBRINT_RENDER_BIN), args);
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("quobrint-render failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}
} // namespace

class TestSamePictures : public QObject {
    Q_OBJECT
private slots:
    void everySampleAtEveryScale_data();
    void everySampleAtEveryScale();
};

void TestSamePictures::everySampleAtEveryScale_data()
{
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= 8; ++scale)
        QTest::addRow("%dx", scale) << scale;
}

void TestSamePictures::everySampleAtEveryScale()
{
    QFETCH(int, scale);
    const QString linuxPictures = qEnvironmentVariable("QUOBRINT_SAME_PICTURES");
#ifdef Q_OS_WIN
    if (linuxPictures.isEmpty())
        QSKIP("no Linux pictures to compare with (scripts/windows.sh test gives them)");
#endif
    QTemporaryDir dir;
    const QStringList names = writeSamples(dir.path());
    QCOMPARE(names.size(), int(samples().size()) * 2);
    for (const char *format : {"svg", "png"}) {
        const QString why = render(dir.path(), names, format, scale);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    const QDir out(dir.filePath("out")), kept(QDir(linuxPictures).filePath(QString::number(scale)));
    for (const QString &name : names) {
        const QString svg = name + ".svg", png = name + ".png";
        QImage image;
        QVERIFY2(image.load(out.filePath(png), "PNG"), qPrintable(png));
        QCOMPARE(image.size(), QSize(300, 200) * scale);
#ifdef Q_OS_WIN
        const QByteArray theirs = fileBytes(kept.filePath(svg));
        QVERIFY2(!theirs.isEmpty(), qPrintable(kept.filePath(svg)));
        QVERIFY2(fileBytes(out.filePath(svg)) == theirs, qPrintable(svg + ": not the Linux build's bytes"));
        QImage linuxImage;
        QVERIFY2(linuxImage.load(kept.filePath(png), "PNG"), qPrintable(kept.filePath(png)));
        const QString diff = imageDifference(image, linuxImage);
        QVERIFY2(diff.isEmpty(), qPrintable(png + ": " + diff));
#else
        QVERIFY2(fileBytes(out.filePath(svg)).contains("<svg"), qPrintable(svg));
        if (!linuxPictures.isEmpty()) {
            QVERIFY(QDir().mkpath(kept.path()));
            for (const QString &file : {svg, png}) {
                QFile::remove(kept.filePath(file));
                QVERIFY(QFile::copy(out.filePath(file), kept.filePath(file)));
            }
        }
#endif
    }
}

QTEST_MAIN(TestSamePictures)
#include "test_same_pictures.moc"
