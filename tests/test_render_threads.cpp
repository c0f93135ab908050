// Drawing a design reads and writes nothing of the program's shared state, so
// two designs drawn on two threads at once, over and over, come out exactly
// as each does drawn alone: their boards, and their tying sheets.
#include <QtTest>
#include <atomic>
#include <thread>

#include <QBuffer>

#include "core/design/DesignRender.h"
#include "core/sheet/SheetLayout.h"
#include "core/sheet/SheetSvg.h"
#include "support/Fixtures.h"

namespace {
DesignData hackleAndBodies()
{
    DesignData d;
    d.name = QStringLiteral("one");
    d.steps = {stepRecord({0, 1000, 1400, 1799, 1600, 0, 200, 0, 0, 30, 2}),
               stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0}),
               stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0}),
               stepRecord({0, 2900, 1200, 3200, 1800, 0, 140, 70, 20, 45, 1})};
    return d;
}

DesignData tailsOnBlack()
{
    DesignData d;
    d.name = QStringLiteral("two");
    d.background = 1;
    for (int16_t style = 0; style < 4; ++style)
        d.steps.push_back(stepRecord({2, 1500, 1500, 60, 60, 190, 230, 200, 0, style, 25}));
    d.steps.push_back(stepRecord({1, 2000, 1400, 2599, 1650, 0, 0, 0, 200, 2, 0}));
    d.steps.push_back(stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0}));
    return d;
}

struct Pictures {
    QImage image;
    QByteArray svg, sheet;
    // A round counts as the same only when the pixels and both SVG texts match; QImage compares by
    // contents here, not by shared data.
    bool operator==(const Pictures &o) const { return image == o.image && svg == o.svg && sheet == o.sheet; }
};

// The buffer writes straight into bytes through the pointer it was given, so bytes is declared
// first and outlives it.
QByteArray sheetSvg(const DesignData &d)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeSheetSvg(buffer, layoutSheet(d));
    return bytes;
}

Pictures draw(const DesignData &d) { return Pictures{designImage(d, 2), designSvg(d), sheetSvg(d)}; }
} // namespace

class TestRenderThreads : public QObject {
    Q_OBJECT
private slots:
    void twoDesignsOnTwoThreads();
};

void TestRenderThreads::twoDesignsOnTwoThreads()
{
    const DesignData designs[2] = {hackleAndBodies(), tailsOnBlack()};
    // The references are drawn one after the other before any thread starts, so nothing concurrent
    // can have touched them.
    const Pictures alone[2] = {draw(designs[0]), draw(designs[1])};
    // If both designs drew alike, a thread that picked up the other design's data would go
    // unnoticed.
    QVERIFY(!(alone[0] == alone[1]));

    constexpr int kRounds = 40;
    // The threads only count mismatches. A failing QCOMPARE returns from the function it stands
    // in, which in the lambda would end that thread's loop and not the test.
    std::atomic<int> differing[2] = {{0}, {0}};
    std::atomic<bool> go{false};
    const auto run = [&](int which) {
        // Both threads wait here until go is set, so the first one started does not run through
        // its rounds before the second exists.
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i)
            if (!(draw(designs[which]) == alone[which]))
                ++differing[which];
    };
    std::thread a(run, 0), b(run, 1);
    go = true;
    // Both joins come before the checks: the lambda refers to this function's locals, and
    // destroying a std::thread that is still joinable ends the process.
    a.join();
    b.join();
    QCOMPARE(differing[0].load(), 0);
    QCOMPARE(differing[1].load(), 0);
}

QTEST_MAIN(TestRenderThreads)
#include "test_render_threads.moc"
