// Redrawing a board from its kept pictures: after any sequence of changes at
// any step, the pixels, the list and what the steps leave behind are those
// of painting the board afresh and drawing every step, on both boards.
#include <QRandomGenerator>
#include <QtTest>
#include <vector>
#include "core/design/KeptBoard.h"
#include "support/Steps.h"

namespace {
// A list that keeps each item's text and row.
struct Items : StepList {
    QStringList items;
    int index = -1;
    void AddItem(const char *text) override { items << QString::fromUtf8(text); }
    void AddItemOfRow(const char *text, int row) override { items << QStringLiteral("%1:%2").arg(row).arg(text); }
    int ListCount() const override { return int(items.size()); }
    void setListIndex(int i) override { index = i; }
};

// The design window's board: a filled box, wide pens inside their figures.
void setUp(ImageSurface &board)
{
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
}

STEPREC randomStep(QRandomGenerator &rng)
{
    const auto r = [&rng](int lo, int hi) { return int16_t(rng.bounded(lo, hi + 1)); };
    switch (rng.bounded(4)) {
    case 0: // a hackle over the shank
        return stepRecord({0, r(1400, 2400), r(1000, 1450), r(1600, 3400), r(1550, 2100), 0, r(0, 255), r(0, 255),
                           r(0, 255), r(5, 80), r(1, 4)});
    case 1: // a body of any shape
        return stepRecord({1, r(1400, 2400), r(1100, 1450), r(1600, 3400), r(1550, 1900), 0, r(0, 255), r(0, 255),
                           r(0, 255), r(0, 3), 0});
    case 2: // a tail of any style
        return stepRecord({2, r(100, 4400), r(100, 2900), r(0, 60), r(0, 60), r(10, 120), r(0, 255), r(0, 255),
                           r(0, 255), r(0, 3), r(1, 9)});
    default: // a step switched off, or one that misses the shank and draws nothing
        return rng.bounded(2) ? stepRecord({10, 1500, 1200, 2000, 1700, 0, 9, 9, 9, 20, 2})
                              : stepRecord({0, 100, 100, 300, 300, 0, 1, 2, 3, 20, 2});
    }
}

struct Drawn {
    QImage image;
    QStringList items;
    StepsDrawn left;
};

Drawn fullRedraw(const BoardPalette &palette, const std::vector<STEPREC> &steps)
{
    ImageSurface board(4500, 3000);
    setUp(board);
    Items list;
    const BoardGeometry g = paintBoard(board, palette);
    Drawn d;
    d.left = drawSteps(board, &list, g, steps.data(), int(steps.size()));
    d.image = board.image().copy();
    d.items = list.items;
    return d;
}
} // namespace

class TestKeptBoard : public QObject {
    Q_OBJECT
private slots:
    void changesRedrawAsAFullRedraw_data();
    void changesRedrawAsAFullRedraw();
    void aFullDesignsPicturesStayWithinTheBudget();
};

void TestKeptBoard::changesRedrawAsAFullRedraw_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("white, a picture every 7 steps") << 0 << 7 << 1u;
    QTest::newRow("black, a picture every 7 steps") << 1 << 7 << 2u;
    QTest::newRow("white, every 64") << 0 << 64 << 3u;
    QTest::newRow("black, every 64") << 1 << 64 << 4u;
}

// Random changes of every kind a design takes (a step switched, replaced,
// swapped with its neighbour, appended, taken off the end), each redrawn
// from the pictures as the design window redraws, on one board throughout.
void TestKeptBoard::changesRedrawAsAFullRedraw()
{
    QFETCH(int, background);
    QFETCH(int, spacing);
    QFETCH(quint32, seed);
    const BoardPalette palette = background ? kBlackBoard : kWhiteBoard;
    QRandomGenerator rng(seed);
    std::vector<STEPREC> steps;
    for (int i = 0; i < 150; ++i)
        steps.push_back(randomStep(rng));

    ImageSurface board(4500, 3000);
    setUp(board);
    KeptBoard kept(spacing);
    Items list;
    const auto redraw = [&](int first) {
        kept.changedFrom(first);
        BoardGeometry g;
        StepsDrawn left;
        const int done = kept.begin(board, palette, first, g, left);
        QVERIFY(done <= first);
        // The items of the steps the picture holds stay; the rest follow.
        QStringList keptItems;
        for (const QString &item : list.items)
            if (item.section(QLatin1Char(':'), 0, 0).toInt() <= done)
                keptItems << item;
        list.items = keptItems;
        // In stretches, as the window draws with its progress window.
        for (int at = done; at < int(steps.size()); at += 13)
            kept.draw(board, &list, g, steps.data(), at, std::min<int>(at + 13, int(steps.size())), int(steps.size()),
                      left);
        const Drawn full = fullRedraw(palette, steps);
        QVERIFY2(board.image() == full.image, qPrintable(QStringLiteral("change at step %1").arg(first)));
        QCOMPARE(list.items, full.items);
        QCOMPARE(left.anyRect, full.left.anyRect);
        if (left.anyRect)
            QCOMPARE(QList<int>({left.lastRect.x1, left.lastRect.y1, left.lastRect.x2, left.lastRect.y2}),
                     QList<int>(
                         {full.left.lastRect.x1, full.left.lastRect.y1, full.left.lastRect.x2, full.left.lastRect.y2}));
    };
    redraw(0);
    for (int change = 0; change < 60; ++change) {
        const int n = int(steps.size());
        const int at = int(rng.bounded(n));
        int first = at;
        switch (rng.bounded(5)) {
        case 0:
            steps[std::size_t(at)].KIND = int16_t(isDeletedKind(steps[std::size_t(at)].KIND)
                                                      ? steps[std::size_t(at)].KIND - 10
                                                      : steps[std::size_t(at)].KIND + 10);
            break;
        case 1:
            steps[std::size_t(at)] = randomStep(rng);
            break;
        case 2:
            first = std::min(at, n - 2);
            std::swap(steps[std::size_t(first)], steps[std::size_t(first + 1)]);
            break;
        case 3:
            first = n;
            steps.push_back(randomStep(rng));
            break;
        default:
            first = n - 1;
            steps.pop_back();
            break;
        }
        redraw(first);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(kept.pictureCount() <= int(steps.size()) / spacing + 2);
    }
}

// A full design of the largest steps keeps its pictures within 8 MiB on the
// board's own size.
void TestKeptBoard::aFullDesignsPicturesStayWithinTheBudget()
{
    ImageSurface board(4500, 3000);
    setUp(board);
    KeptBoard kept;
    const std::vector<STEPREC> steps(std::size_t(MAXSTEPS), stepRecord({2, 1500, 1500, 0, 0, 1, 0, 0, 0, 0, 1}));
    BoardGeometry g;
    StepsDrawn left;
    const int done = kept.begin(board, kWhiteBoard, 0, g, left);
    kept.draw(board, nullptr, g, steps.data(), done, MAXSTEPS, MAXSTEPS, left);
    QVERIFY(kept.bytes() <= KeptBoard::kBudget);
    // Most of the budget is used: a spacing much wider would make changes slow.
    QVERIFY(kept.bytes() > KeptBoard::kBudget / 2);
    QCOMPARE(kept.pictureCount(), (MAXSTEPS - 1) / kept.spacing() + 2);
}

QTEST_GUILESS_MAIN(TestKeptBoard)
#include "test_kept_board.moc"
