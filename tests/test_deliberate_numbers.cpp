// Numbers the drawing deliberately keeps inexact, as it always has: the
// bend's pi of 3.14, the half-ovals' 3.1415926, POLARLINE's 3.14159265 and
// the single-precision arithmetic of fibre angles, ends and curves. Each row
// checks that a drawn coordinate is the inexact one, and that the exact
// arithmetic would have drawn it elsewhere, so that "fixing" one shows here.
#include <QtTest>
#include <cmath>
#include <functional>

#include "core/design/Board.h"
#include "core/elements/Elements.h"
#include "core/elements/Strokes.h"
#include "support/RecordingSurface.h"

namespace {
// One row's result. The actual value must equal the deliberate one to the last bit, and the
// deliberate one must differ from the exact one, or the row could not notice a change of
// arithmetic.
struct Drawn {
    double actual;     // as the program draws it
    double deliberate; // the inexact arithmetic, worked out here
    double exact;      // what exact arithmetic would give
};
using Case = std::function<Drawn()>;

// The element drawers need the board's geometry, which painting returns. It is painted on a
// surface of its own so that its calls do not mix with those a row looks up by name and position.
BoardGeometry standardBoard()
{
    RecordingSurface board(4500, 3000);
    return paintBoard(board, kWhiteBoard);
}

// The first call of that name, or an empty one.
SurfaceCall first(const RecordingSurface &s, const char *name, int skip = 0)
{
    const auto calls = s.only(QString::fromLatin1(name));
    return int(calls.size()) > skip ? calls[std::size_t(skip)] : SurfaceCall{};
}
// A missing call or argument becomes NaN, which equals nothing, so the row fails instead of
// reading past the end.
double arg(const SurfaceCall &c, std::size_t i) { return i < c.args.size() ? c.args[i] : std::nan(""); }
} // namespace

// Lets a function travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(Case)

class TestDeliberateNumbers : public QObject {
    Q_OBJECT
private slots:
    void staysInexact_data();
    void staysInexact();
};

void TestDeliberateNumbers::staysInexact_data()
{
    QTest::addColumn<Case>("drawn");

    // Arguments 4 and 5 of the arc are its start and end angles in radians: 1.57 here against
    // 1.5708, and 4.71 in the next row against 4.7124.
    QTest::newRow("the bend starts at 3.14 / 2") << Case([] {
        RecordingSurface s(4500, 3000);
        paintBoard(s, kWhiteBoard);
        return Drawn{arg(first(s, "CircleArc"), 4), 3.14 * 1 / 2, M_PI / 2};
    });
    QTest::newRow("the bend ends at 3.14 * 3 / 2") << Case([] {
        RecordingSurface s(4500, 3000);
        paintBoard(s, kWhiteBoard);
        return Drawn{arg(first(s, "CircleArc"), 5), 3.14 * 3 / 2, M_PI * 3 / 2};
    });
    QTest::newRow("a half-oval's pi is 3.1415926") << Case([] {
        RecordingSurface s(4500, 3000);
        BodyStep b;
        b.rect = DragRect{2000, 1400, 2599, 1650};
        b.shape = BodyShapes::FlatRight;
        drawBody(s, standardBoard(), b);
        return Drawn{arg(first(s, "CircleArc"), 4), -(3.1415926 * 0.5), -(M_PI * 0.5)};
    });
    // 90 / 180 is exactly 0.5 in either precision, so only pi is tested here. The cosine is about
    // 1.8e-9 instead of practically 0, and the length of 32767 raises that to about 0.00006.
    QTest::newRow("POLARLINE's pi is 3.14159265") << Case([] {
        RecordingSurface s;
        POLARLINE(s, 0, 0, 32767, 90, 0);
        const double deliberate = float(std::cos(double(90.0f / 180.0f) * 3.14159265) * 32767);
        return Drawn{arg(first(s, "Line"), 2), deliberate, float(std::cos(M_PI / 2) * 32767)};
    });
    // 7 / 180 has no exact binary form, so single and double precision round it differently. Both
    // sides use the same short pi, which leaves the division as the only difference.
    QTest::newRow("POLARLINE divides the angle in single precision") << Case([] {
        RecordingSurface s;
        POLARLINE(s, 0, 0, 32767, 7, 0);
        const double deliberate = float(-std::sin(double(7.0f / 180.0f) * 3.14159265) * 32767);
        return Drawn{arg(first(s, "Line"), 3), deliberate, float(-std::sin(7.0 / 180.0 * 3.14159265) * 32767)};
    });
    QTest::newRow("a hackle turns at a single-precision rate") << Case([] {
        // Fibres 32,767 twips long make a ten-millionth of a degree show.
        RecordingSurface s;
        HackleStep h;
        h.rect = DragRect{2000, -31267, 2041, 4000};
        h.angle = 30;
        h.pitch = 2;
        drawHackle(s, standardBoard(), h);
        const auto end = [](double rate) {
            const float angle = 90.0f + (30.0f - float(rate) * 30.0f);
            return double(float(2030.0 + std::cos(double(angle / 180.0f) * 3.14159265) * 32767));
        };
        // 42 is the rectangle's width counting both edges, 2041 - 2000 + 1, and 2 is the pitch, so
        // the rate is 30 / 21. The exact side below still narrows the finished angle to float,
        // which confines the difference to the steps before it.
        const float rate = 30.0f / (42.0f / 2.0f);
        const double exactAngle = 90.0 + (30.0 - 30.0 / 21.0 * 30.0);
        const double exact = float(2030.0 + std::cos(double(float(exactAngle) / 180.0f) * 3.14159265) * 32767);
        return Drawn{arg(first(s, "Line", 2), 2), end(rate), exact};
    });
    QTest::newRow("a tail's fibre ends are spaced in single precision") << Case([] {
        RecordingSurface s;
        TailStep t;
        t.x = 3000;
        t.y = 1500;
        t.style = TailStyles::StraightRight;
        t.count = 8;
        t.length = 60;
        t.upper = 1;
        t.lower = 30;
        drawTail(s, standardBoard(), t);
        // Eight fibres leave seven gaps, and 31 * 15 / 7 is 66.428571... without end, so rounding
        // to float shows. The second fibre ends one gap below 1485, at about 1551.43.
        const float spacing = ((30.0f + 1.0f) * 15.0f) / 7.0f;
        const double deliberate = (1500.0f - 15.0f) + spacing * 1.0f;
        return Drawn{arg(first(s, "Line", 1), 3), deliberate, 1485.0 + 31.0 * 15.0 / 7.0};
    });
    QTest::newRow("a curve's bend is kept in single precision") << Case([] {
        RecordingSurface s;
        CURVELINE(s, 0, 0, 600, 360, 60, 0);
        const auto calls = s.only(QStringLiteral("Line"));
        // 360 / 600² is 0.001, which float holds as about 0.00100000005. Multiplied by 481² =
        // 231361, the error grows to about 0.00001.
        const double k = float(360.0 / (600.0 * 600.0));
        return Drawn{calls.empty() ? std::nan("") : calls.back().args[3], k * 481.0 * 481.0, 0.001 * 481.0 * 481.0};
    });
}

void TestDeliberateNumbers::staysInexact()
{
    QFETCH(Case, drawn);
    const Drawn d = drawn();
    // Checked first, so that a row whose inputs hide the difference fails instead of passing for
    // nothing.
    QVERIFY2(d.deliberate != d.exact, "the row cannot tell the two apart");
    // Compared with == because QCOMPARE lets doubles differ slightly. Seventeen digits are enough
    // to tell any two doubles apart in the message.
    QVERIFY2(d.actual == d.deliberate, qPrintable(QStringLiteral("drawn at %1, deliberately %2, exactly %3")
                                                      .arg(d.actual, 0, 'g', 17)
                                                      .arg(d.deliberate, 0, 'g', 17)
                                                      .arg(d.exact, 0, 'g', 17)));
}

QTEST_MAIN(TestDeliberateNumbers)
#include "test_deliberate_numbers.moc"
