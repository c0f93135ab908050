// The main window's place, size and state kept in the settings file across
// runs of the program.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/Settings.h"
#include "core/files/PrivateProfile.h"
#include "support/Fixtures.h"
#include "support/Program.h"

namespace {
// The palette section as the colour window writes it, in the given line ends.
QByteArray defaultPalette(const QByteArray &eol = "\n")
{
    // Colours for entries 0 to 15; the loop below fills 16 to 23 with FFFFFF. The number is padded
    // to two digits, so entry 7 gives Palette07=FFFFFF.
    const char *texts[16] = {"0000FF", "00FFFF", "00FF00", "FFFF00", "FF0000", "FF00FF", "C0C0C0", "FFFFFF",
                             "000080", "008080", "008000", "808000", "800000", "800080", "808080", "000000"};
    QByteArray b = "[palset]" + eol;
    for (int i = 0; i < 24; ++i)
        b += QStringLiteral("Palette%1=%2")
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(i < 16 ? texts[i] : "FFFFFF")
                 .toLatin1()
             + eol;
    return b;
}
// Closes the main window as the user does; that stores its state.
void closeMainWindow() { mainFormWidget()->close(); }
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void sevenDigitForm_data();
    void sevenDigitForm();
    void firstRunWritesTheSampleFile();
    void opensAsStored_data();
    void opensAsStored();
    void maximisedKeepsTheNormalGeometry();
    void restoringWritesTheStoredTwipsBack();
    void minimisedOpensNormal();
    void negativeLeftRoundTrips();
    void keepsOtherLines();
    void startsBesideWhatIsNoSettingsFile_data();
    void startsBesideWhatIsNoSettingsFile();
};

// The sign is not counted among the seven digits, so -150 takes eight characters, and a number
// with more than seven digits is written whole rather than cut.
void TestSettings::sevenDigitForm_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0000000";
    QTest::newRow("default width") << 8448.0 << "0008448";
    QTest::newRow("negative") << -150.0 << "-0000150";
    QTest::newRow("eight digits") << 12345678.0 << "12345678";
}

void TestSettings::sevenDigitForm()
{
    QFETCH(double, twips);
    QFETCH(QString, text);
    QCOMPARE(sevenDigits(twips), text);
}

void TestSettings::firstRunWritesTheSampleFile()
{
    RunningProgram program;
    QCOMPARE(mainFormTwips(), QRectF(0, 0, 8448, 5652));
    // Only these two flags are looked at, because windowState() can also hold others, such as the
    // one for an active window.
    QCOMPARE(mainFormWidget()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
    // Made by the program: CR LF line ends and no blank line, as the
    // platform's profile routines write a file.
    QCOMPARE(readAll(program.settingsPath()), defaultPalette("\r\n"));

    // The user moves the window to Left 1200, Top 900 and closes it.
    mainFormWidget()->move(80, 60);
    closeMainWindow();
    // At 15 twips to the pixel, the move to (80, 60) is stored as Left 1200 and Top 900. The new
    // section goes after the palette, which stays byte for byte as it was.
    QCOMPARE(readAll(program.settingsPath()),
             defaultPalette("\r\n")
                 + "[MainFormSize]\r\nWindowState=0\r\nTop=0000900\r\nLeft=0001200\r\nWidth=0008448\r\n"
                   "Height=0005652\r\n");
}

// A key missing from a row's section takes its default: 0 for Left and Top, 8448 for Width, 5652
// for Height. Each row is put under a [MainFormSize] header by the test.
void TestSettings::opensAsStored_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("stored normal") << QByteArray(
        "WindowState=0\nTop=0000900\nLeft=0001200\nWidth=0009000\nHeight=0006000\n")
                                   << QRectF(1200, 900, 9000, 6000) << false;
    QTest::newRow("names in any case, keys in any order")
        << QByteArray("height=0006000\nLEFT=0000300\nwindowstate=0\nTOP=0000450\nWIDTH=0008448\n")
        << QRectF(300, 450, 8448, 6000) << false;
    QTest::newRow("leading zeros") << QByteArray("Width=0008448\nHeight=0005652\n") << QRectF(0, 0, 8448, 5652)
                                   << false;
    // The leading digits count and the rest is dropped. 12 twips are only 0.8 of a pixel, so the
    // expected 12 also shows that the geometry is not worked out from whole pixels.
    QTest::newRow("number followed by letters") << QByteArray("Top=12abc\n") << QRectF(0, 12, 8448, 5652) << false;
    QTest::newRow("no number") << QByteArray("Left=abc\n") << QRectF(0, 0, 8448, 5652) << false;
    QTest::newRow("negative left") << QByteArray("Left=-0000150\n") << QRectF(-150, 0, 8448, 5652) << false;
    QTest::newRow("minimised opens normal")
        << QByteArray("WindowState=1\nLeft=0000600\n") << QRectF(600, 0, 8448, 5652) << false;
    // If the 2 in 12 were taken for the state, the window would open maximised; this row expects
    // it not to.
    QTest::newRow("state 12 reads as 1") << QByteArray("WindowState=12\n") << QRectF(0, 0, 8448, 5652) << false;
    QTest::newRow("maximised") << QByteArray("WindowState=2\n") << QRectF(0, 0, 8448, 5652) << true;
}

void TestSettings::opensAsStored()
{
    QFETCH(QByteArray, section);
    QFETCH(QRectF, geometry);
    QFETCH(bool, maximised);
    RunningProgram program("[MainFormSize]\n" + section);
    QWidget *w = mainFormWidget();
    QCOMPARE(w->isMaximized(), maximised);
    QVERIFY(!w->isMinimized());
    // For a maximised window the row's geometry is not compared; the next test checks what
    // restoring such a window gives.
    if (!maximised)
        QCOMPARE(mainFormTwips(), geometry);
}

void TestSettings::maximisedKeepsTheNormalGeometry()
{
    RunningProgram program("[MainFormSize]\nWindowState=0\nTop=0000900\nLeft=0001200\nWidth=0009000\nHeight=0006000\n");
    mainFormWidget()->showMaximized();
    closeMainWindow();
    const QByteArray stored = readAll(program.settingsPath());
    // The state becomes 2, but the four numbers stay those of the normal window, not of the
    // maximised one, since the next start needs them to restore it.
    QVERIFY2(
        stored.contains("[MainFormSize]\nWindowState=2\nTop=0000900\nLeft=0001200\nWidth=0009000\nHeight=0006000\n"),
        stored.constData());

    // The next start opens maximised; restoring gives the last normal geometry.
    program.restart();
    QWidget *w = mainFormWidget();
    QVERIFY(w->isMaximized());
    w->showNormal();
    // Fitted into its frame once the window system has told all of the change.
    QTRY_COMPARE(mainFormTwips(), QRectF(1200, 900, 9000, 6000));
}

void TestSettings::restoringWritesTheStoredTwipsBack()
{
    // 8448 x 5652 twips are 563.2 x 376.8 pixels: the window stands at whole
    // pixels, the file gets the twips it gave, cycle after cycle.
    const QByteArray normal =
        "[MainFormSize]\nWindowState=0\nTop=0004500\nLeft=0004500\nWidth=0008448\nHeight=0005652\n";
    QByteArray maximised = normal;
    maximised.replace("WindowState=0", "WindowState=2");
    RunningProgram program(defaultPalette() + maximised);
    // Each cycle runs the program twice: opened maximised and closed normal, then opened normal
    // and closed maximised. The file ends as it began, so any rounding that crept in would show
    // and add up over the cycles.
    for (int cycle = 0; cycle < 3; ++cycle) {
        QWidget *w = mainFormWidget();
        QVERIFY(w->isMaximized());
        w->showNormal();
        // 4500 / 15 is 300, while 563.2 and 376.8 round to 563 and 377. The comparison is retried
        // because the window system reports the restored geometry later, and the window must not
        // be closed before that.
        QTRY_COMPARE(w->frameGeometry(), QRect(300, 300, 563, 377));
        closeMainWindow();
        // Twips worked back from the pixels would be 563 * 15 = 8445 and 377 * 15 = 5655, and this
        // comparison would fail.
        QCOMPARE(readAll(program.settingsPath()), defaultPalette() + normal);

        program.restart();
        // The window is looked up again after the restart rather than used through the pointer
        // from the previous run.
        w = mainFormWidget();
        QVERIFY(!w->isMaximized());
        QCOMPARE(mainFormTwips(), QRectF(4500, 4500, 8448, 5652));
        w->showMaximized();
        closeMainWindow();
        QCOMPARE(readAll(program.settingsPath()), defaultPalette() + maximised);
        program.restart();
    }
}

void TestSettings::minimisedOpensNormal()
{
    RunningProgram program;
    mainFormWidget()->move(20, 40);
    closeMainWindow(); // stores the normal geometry
    program.restart();
    mainFormWidget()->showMinimized();
    closeMainWindow();
    // The state is stored as 1 together with the position from the first run: 40 * 15 = 600 and 20
    // * 15 = 300. The next start ignores the minimised state but uses that position.
    QVERIFY(readAll(program.settingsPath()).contains("WindowState=1\r\nTop=0000600\r\nLeft=0000300\r\n"));
    program.restart();
    QVERIFY(!mainFormWidget()->isMinimized());
    QVERIFY(!mainFormWidget()->isMaximized());
    QCOMPARE(mainFormTwips(), QRectF(300, 600, 8448, 5652));
}

void TestSettings::negativeLeftRoundTrips()
{
    RunningProgram program;
    mainFormWidget()->move(-10, 5);
    closeMainWindow();
    // -10 * 15 is -150 and 5 * 15 is 75. The line break before Top ties the match to whole lines.
    QVERIFY(readAll(program.settingsPath()).contains("\r\nTop=0000075\r\nLeft=-0000150\r\n"));
    program.restart();
    QCOMPARE(mainFormTwips().left(), -150.0);
    QCOMPARE(mainFormTwips().top(), 75.0);
}

void TestSettings::keepsOtherLines()
{
    const QByteArray before = "; written by hand\n[MainFormSize]\nWindowState=0\n; the left edge\nLeft=0000015\n"
                              "Extra=keep me\n\n[Other]\nWidth=1\n";
    RunningProgram program(before);
    mainFormWidget()->move(2, 3);
    closeMainWindow();
    const QByteArray after = readAll(program.settingsPath());
    // A key already there is changed in its place: Left becomes 2 * 15 = 30. Missing keys go after
    // the section's last line, ahead of the blank one, with Top at 3 * 15 = 45. Comments, the
    // unknown key, the LF line ends and the Width in [Other] stay. What follows [Other] is not
    // checked.
    QVERIFY2(after.startsWith("; written by hand\n[MainFormSize]\nWindowState=0\n; the left edge\nLeft=0000030\n"
                              "Extra=keep me\nTop=0000045\nWidth=0008448\nHeight=0005652\n\n[Other]\nWidth=1\n"),
             after.constData());
}

void TestSettings::startsBesideWhatIsNoSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a stored window over 1 MiB of lines") << "large";
}

// The program starts as on a first run, and its end leaves the thing that
// stands in the settings file's place as it found it.
void TestSettings::startsBesideWhatIsNoSettingsFile()
{
    QFETCH(QString, kind);
    QTemporaryDir config;
    const QString ini = config.filePath(QStringLiteral("quobrint.ini"));
    const QByteArray name = QFile::encodeName(ini);
    QByteArray large;
    if (kind == "pipe") {
        // Opening a pipe for reading normally blocks until something opens it for writing, so a
        // start that simply opened it would hang.
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "zero") {
        // Reading /dev/zero never reaches an end, so a start that read the file whole would not
        // finish.
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else {
        // The position stored here differs from the first-run one expected below, so the test can
        // tell whether the file was used. The loop adds lines until the size is just past
        // kLargestProfile.
        large = "[MainFormSize]\nWindowState=0\nTop=0000900\nLeft=0001200\n";
        while (large.size() <= kLargestProfile)
            large += "; a line of a settings file that has grown past what any settings file holds\n";
        writeAll(ini, large);
    }
    struct stat before {};
    // lstat describes the link itself, not /dev/zero behind it, so a link replaced by a regular
    // file would be noticed.
    QCOMPARE(::lstat(name.constData(), &before), 0);

    CapturedStderr err;
    {
        // The inner block ends the program before the second lstat, so whatever it does on closing
        // and on being destroyed is covered too.
        RunningProgram program(QByteArray(), config.path());
        QCOMPARE(mainFormTwips(), QRectF(0, 0, 8448, 5652));
        mainFormWidget()->move(80, 60);
        closeMainWindow();
    }
    struct stat after {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    // A new file renamed over the old one would carry another inode, even with the same contents.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    // Only the large file is read back: reading the pipe would block the test itself, and
    // /dev/zero has no end.
    if (kind == "large")
        QCOMPARE(readAll(ini), large);
    // One line of the program's own, whatever the toolkit says besides.
    QByteArrayList own;
    for (const QByteArray &line : err.text().split('\n'))
        if (line.startsWith("quobrint: "))
            own << line;
    // One line is expected for the whole run, start and close together, and it has to name the
    // path. The count is checked first because own[0] needs an entry.
    QCOMPARE(own.size(), 1);
    QVERIFY2(own[0].contains(name), own[0].constData());
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
