// The shared page in a real browser: Debian's chromium, headless, opens it
// from the disk with no network, shows the step the address asks for as the
// sheet's panel draws it, and moves the step with its buttons, its slider and
// the arrow keys; an HTML checker finds nothing to say about it.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "core/design/DesignFile.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetLayout.h"
#include "core/sheet/SheetPainter.h"
#include "support/Designs.h"
#include "support/Steps.h"

namespace {
// Two hackles over each other, as the tier who filed the fault tied them,
// with a tail, an oval body and a rectangle body between.
DesignData tiedFly(int16_t background)
{
    const STEPREC grizzly = stepRecord({0, 2950, 1150, 3250, 1850, 0, 160, 160, 160, 25, 3});
    const STEPREC tailed = stepRecord({2, 1500, 1500, 30, 30, 96, 120, 70, 30, 1, 12});
    return design(QStringLiteral("Grizzly"), background, {tailed, kOval, kHackle, grizzly, kBox, tail(2)});
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Per pixel and channel, the distance between two pictures of one size, on
// the pixels the mask holds white (all without a mask). Both are first
// averaged over blocks of 3 by 3 pixels, which leaves what a picture shows
// and evens out where the smoothing of a line puts its grey.
QImage blocks(const QImage &image)
{
    return image.scaled(image.size() / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

double distance(const QImage &fine, const QImage &otherFine, const QImage &fineMask)
{
    const QImage a = blocks(fine), b = blocks(otherFine);
    const QImage mask = fineMask.isNull() ? QImage() : blocks(fineMask);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!mask.isNull() && qRed(mask.pixel(x, y)) == 0)
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}
} // namespace

Q_DECLARE_METATYPE(DesignData)

class TestPageBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boardIsTheSheetsPanel_data();
    void boardIsTheSheetsPanel();
    void buttonsSliderAndKeysMoveTheStep();
    void pageFitsAPhone();
    void pageValidates();

private:
    // The page of the design with what the test adds at the end of its
    // body, written where chromium reads it.
    QString writePage(const DesignData &d, const QString &name, const QString &added);
    // Runs chromium on the page; its standard output.
    QByteArray chromium(const QStringList &arguments, const QString &url);
    QImage screenshot(const QString &url, const QSize &window);

    std::unique_ptr<QTemporaryDir> dir_;
    QString chromium_;
    int runs_ = 0;
};

void TestPageBrowser::initTestCase()
{
    chromium_ = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium_.isEmpty())
        QSKIP("chromium is not installed (scripts/setup.sh installs it)");
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString TestPageBrowser::writePage(const DesignData &d, const QString &name, const QString &added)
{
    const QString plain = dir_->filePath(name + QStringLiteral("-plain.html"));
    QString why;
    if (!writeSheet(plain, SheetFormat::Html, d, &why))
        qWarning("%s", qPrintable(why));
    QByteArray page = fileBytes(plain);
    page.replace("</body>", added.toUtf8() + "\n</body>");
    const QString path = dir_->filePath(name + QStringLiteral(".html"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(page) != page.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QByteArray TestPageBrowser::chromium(const QStringList &arguments, const QString &url)
{
    QProcess p;
    // A profile of its own each run, and nothing from the network: the
    // page must stand alone.
    const QString profile = dir_->filePath(QStringLiteral("profile-%1").arg(++runs_));
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--no-sandbox"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--hide-scrollbars"),
                     QStringLiteral("--force-device-scale-factor=1"),
                     QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND"),
                     QStringLiteral("--proxy-server=127.0.0.1:9"),
                     QStringLiteral("--user-data-dir=") + profile};
    args << arguments << url;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(chromium_, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        qWarning("chromium did not finish");
        return QByteArray();
    }
    if (p.exitCode() != 0)
        qWarning("chromium: %s", p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

QImage TestPageBrowser::screenshot(const QString &url, const QSize &window)
{
    const QString shot = dir_->filePath(QStringLiteral("shot-%1.png").arg(runs_ + 1));
    chromium({QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
              QStringLiteral("--screenshot=") + shot},
             url);
    QImage image(shot);
    return image.convertToFormat(QImage::Format_RGB32);
}

void TestPageBrowser::boardIsTheSheetsPanel_data()
{
    QTest::addColumn<DesignData>("shown");
    QTest::addColumn<QString>("address"); // after '#', empty for none
    QTest::addColumn<int>("step");
    const DesignData white = tiedFly(0), black = tiedFly(1);
    QTest::newRow("no step asked: the first") << white << QString() << 1;
    QTest::newRow("step=1") << white << QStringLiteral("step=1") << 1;
    QTest::newRow("step=4, a hackle over a hackle") << white << QStringLiteral("step=4") << 4;
    QTest::newRow("the last step") << white << QStringLiteral("step=6") << 6;
    QTest::newRow("past the last: the last") << white << QStringLiteral("step=60") << 6;
    QTest::newRow("black, step=3") << black << QStringLiteral("step=3") << 3;
    QTest::newRow("black, the last step") << black << QStringLiteral("step=6") << 6;
}

void TestPageBrowser::boardIsTheSheetsPanel()
{
    QFETCH(DesignData, shown);
    QFETCH(QString, address);
    QFETCH(int, step);
    // The board alone, at the board's own size, in the window's corner; the
    // number beside the step is looked at apart (buttonsSliderAndKeys...).
    const QString page = writePage(
        shown, QStringLiteral("board"),
        QStringLiteral("<style>#board{position:fixed;left:0;top:0;width:300px;height:200px;border:0;z-index:9}"
                       "#number{display:none}</style>"));
    const QImage shot = screenshot(
        QUrl::fromLocalFile(page).toString() + (address.isEmpty() ? QString() : "#" + address), QSize(400, 300));
    QVERIFY(!shot.isNull());
    const QImage board = shot.copy(0, 0, 300, 200);

    // The program's own pictures of the panels around it.
    const SheetLayout layout = layoutSheet(shown);
    SheetPictures pictures(layout);
    const auto panel = [&](int k) {
        SheetItem item;
        item.kind = SheetItemKind::Board;
        item.role = SheetRole::Panel;
        item.steps = k;
        return pictures.picture(item, 1).convertToFormat(QImage::Format_RGB32);
    };
    const QImage want = panel(step);
    QCOMPARE(want.size(), board.size());
    std::vector<QImage> others;
    if (step > 1)
        others.push_back(panel(step - 1));
    if (step < int(layout.live.size()))
        others.push_back(panel(step + 1));
    // Only where the pictures around differ from this one does a picture tell
    // steps apart; anti-aliasing spreads the browser's lines elsewhere too.
    QImage telling(want.size(), QImage::Format_RGB32);
    telling.fill(Qt::black);
    int told = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            for (const QImage &o : others)
                if (o.pixel(x, y) != want.pixel(x, y)) {
                    telling.setPixel(x, y, qRgb(255, 255, 255));
                    ++told;
                    break;
                }
    QVERIFY(told > 50);
    const double near = distance(board, want, telling);
    for (const QImage &o : others) {
        const double far = distance(board, o, telling);
        // Measured: 3 to 7 times nearer, the least for a hackle over a
        // hackle of a near colour.
        QVERIFY2(
            near * 2.5 < far,
            qPrintable(QStringLiteral("step %1: %2 from its panel, %3 from a neighbour").arg(step).arg(near).arg(far)));
    }
    // And on the whole board, as near to its panel as the browser's
    // smoothing of the same figures allows.
    const double whole = distance(board, want, QImage()) / (100 * 66 * 3);
    QVERIFY2(whole < 12, qPrintable(QString::number(whole)));
}

void TestPageBrowser::buttonsSliderAndKeysMoveTheStep()
{
    // What the page shows after each thing the script does, one line each:
    // the step, the address, the slider, the counter, the caption, whether
    // each button can be pressed, the shown steps, the number's text, the
    // veil's place.
    const QString driver = QStringLiteral(R"(<script>
(function () {
  var log = [];
  var $ = function (id) { return document.getElementById(id); };
  function state(what) {
    var board = $('board'), steps = board.querySelectorAll('g.step'), shown = 0;
    for (var i = 0; i < steps.length; ++i) if (steps[i].style.display !== 'none') ++shown;
    var veil = board.querySelector('rect.veil'), after = veil.nextElementSibling;
    log.push([what, document.body.getAttribute('data-step'), location.hash, $('slider').value,
              $('where').textContent, $('caption').textContent, $('prev').disabled, $('next').disabled,
              shown, $('number').textContent, after ? after.getAttribute('data-step') : ''].join('|'));
  }
  function key(k) { document.dispatchEvent(new KeyboardEvent('keydown', {key: k, bubbles: true, cancelable: true})); }
  state('open');
  $('next').click(); state('next');
  $('next').click(); state('next');
  $('prev').click(); state('prev');
  key('ArrowRight'); state('right');
  key('ArrowLeft'); state('left');
  key('End'); state('end');
  $('next').click(); state('next at the end');
  key('ArrowRight'); state('right at the end');
  key('Home'); state('home');
  key('ArrowLeft'); state('left at the start');
  $('slider').value = '5'; $('slider').dispatchEvent(new Event('input')); state('slider');
  var out = document.createElement('pre');
  out.id = 'log';
  out.textContent = log.join('\n');
  document.body.appendChild(out);
})();
</script>)");
    const DesignData d = tiedFly(0);
    const QString page = writePage(d, QStringLiteral("driven"), driver);
    const QByteArray dom = chromium({QStringLiteral("--dump-dom")}, QUrl::fromLocalFile(page).toString() + "#step=2");
    const QRegularExpression pre(QStringLiteral("<pre id=\"log\">([^<]*)</pre>"));
    const QRegularExpressionMatch m = pre.match(QString::fromUtf8(dom));
    QVERIFY2(m.hasMatch(), dom.left(400).constData());
    const QStringList got = m.captured(1).split(QLatin1Char('\n'));
    const auto line = [](const char *what, int k, const char *caption) {
        const QString step = QString::number(k);
        return QStringList{QString::fromLatin1(what),
                           step,
                           "#step=" + step,
                           step,
                           step + " / 6",
                           step + "  " + QString::fromUtf8(caption),
                           k == 1 ? "true" : "false",
                           k == 6 ? "true" : "false",
                           step,
                           step,
                           step}
            .join(QLatin1Char('|'));
    };
    const QStringList want{line("open", 2, "ボディー"),
                           line("next", 3, "ハックル"),
                           line("next", 4, "ハックル"),
                           line("prev", 3, "ハックル"),
                           line("right", 4, "ハックル"),
                           line("left", 3, "ハックル"),
                           line("end", 6, "テール"),
                           line("next at the end", 6, "テール"),
                           line("right at the end", 6, "テール"),
                           line("home", 1, "テール"),
                           line("left at the start", 1, "テール"),
                           line("slider", 5, "ボディー")};
    QCOMPARE(got, want);
}

void TestPageBrowser::pageFitsAPhone()
{
    // A long name and a long recipe on a screen 360 pixels wide (chromium
    // headless opens no window narrower than 500: the page is held to 360):
    // nothing reaches past its right edge, and the board is as wide as the
    // page's column.
    DesignData d = tiedFly(0);
    d.name = QStringLiteral("LongNameWithoutBlanks") + QString(40, QLatin1Char('W'));
    const QString driver = QStringLiteral(R"(<style>html{width:360px}</style><script>
window.addEventListener('load', function () {
  var right = 0, widest = '';
  var all = document.body.querySelectorAll('*');
  for (var i = 0; i < all.length; ++i) {
    // What an element holds may reach past its box: its scroll width says.
    if (all[i].ownerSVGElement) continue; // inside a picture, held to it
    var r = all[i].getBoundingClientRect(), reach = r.left + Math.max(r.width, all[i].scrollWidth);
    if (r.width > 0 && reach > right) { right = reach; widest = all[i].tagName + '#' + all[i].id; }
  }
  var out = document.createElement('pre');
  out.id = 'log';
  out.textContent = Math.ceil(right) + ' ' + Math.round(document.getElementById('board').getBoundingClientRect().width)
      + ' ' + widest;
  document.body.appendChild(out);
});
</script>)");
    const QString page = writePage(d, QStringLiteral("phone"), driver);
    const QByteArray dom = chromium({QStringLiteral("--dump-dom"), QStringLiteral("--window-size=500,740"),
                                     QStringLiteral("--virtual-time-budget=2000")},
                                    QUrl::fromLocalFile(page).toString());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<pre id=\"log\">([^<]*)</pre>")).match(QString::fromUtf8(dom));
    QVERIFY2(m.hasMatch(), dom.left(400).constData());
    const QStringList v = m.captured(1).split(QLatin1Char(' '));
    QCOMPARE(v.size(), 3);
    QVERIFY2(v[0].toInt() <= 360, qPrintable(m.captured(1)));
    QVERIFY2(v[1].toInt() >= 320, qPrintable(m.captured(1)));
}

void TestPageBrowser::pageValidates()
{
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty())
        QSKIP("tidy is not installed (scripts/setup.sh installs it)");
    const std::vector<DesignData> designs{tiedFly(0), tiedFly(1), design(QStringLiteral("<&\"空\">"), 0, {})};
    int n = 0;
    for (const DesignData &d : designs) {
        const QString page = dir_->filePath(QStringLiteral("valid-%1.html").arg(++n));
        QString why;
        QVERIFY(writeSheet(page, SheetFormat::Html, d, &why));
        QProcess p;
        p.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), page});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray said = p.readAllStandardError() + p.readAllStandardOutput();
        QVERIFY2(p.exitCode() == 0 && said.isEmpty(), said.constData());
    }
}

QTEST_MAIN(TestPageBrowser)
#include "test_page_browser.moc"
