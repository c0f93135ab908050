#include "patterns/ClassicPatterns.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/state/SharedState.h"

namespace {
PatternStep hackle(std::array<int16_t, 3> colour, int16_t angle, int16_t pitch, QPoint from, QPoint to)
{
    PatternStep s;
    s.tool = Tools::Hackle;
    s.colour = colour;
    s.angle = angle;
    s.pitch = pitch;
    s.from = from;
    s.to = to;
    return s;
}

PatternStep body(std::array<int16_t, 3> colour, int16_t shape, QPoint from, QPoint to)
{
    PatternStep s;
    s.tool = Tools::Body;
    s.colour = colour;
    s.shape = shape;
    s.from = from;
    s.to = to;
    return s;
}

PatternStep tail(std::array<int16_t, 3> colour, int16_t style, int16_t count, int16_t length, int16_t upper,
                 int16_t lower, QPoint at)
{
    PatternStep s;
    s.tool = Tools::Tail;
    s.colour = colour;
    s.shape = style;
    s.count = count;
    s.length = length;
    s.upper = upper;
    s.lower = lower;
    s.from = s.to = at;
    return s;
}

// What the dialogs and the colour window can set.
bool offered(const PatternStep &s)
{
    for (const int16_t c : s.colour)
        if (c < 0 || c > 255)
            return false;
    switch (s.tool) {
    case Tools::Hackle:
        return s.angle >= 0 && s.angle <= 90 && s.pitch >= 1 && s.pitch <= 30;
    case Tools::Body:
        return s.shape >= 0 && s.shape <= 3;
    case Tools::Tail:
        return s.shape >= 0 && s.shape <= 3 && s.count >= 2 && s.count <= 25 && s.length >= 35 && s.length <= 190
               && s.upper >= 1 && s.upper <= 60 && s.lower >= 1 && s.lower <= 60;
    default:
        return false;
    }
}

// The tool and its settings as the toolbox, its dialogs and the colour
// window leave them in the shared state.
void setUp(const PatternStep &s)
{
    TOOLNO = s.tool;
    DRAWRGB = s.colour;
    if (s.tool == Tools::Hackle) {
        HACKLEANGLE = s.angle;
        HACKLEPITCH = s.pitch;
    } else if (s.tool == Tools::Body) {
        BODYSHAPE = s.shape;
    } else {
        TAILSTYLE = s.shape;
        TAILCOUNT = s.count;
        TAILLENGTH = s.length;
        TAILUPPER = s.upper;
        TAILLOWER = s.lower;
    }
}

void drag(QWidget *board, QPoint from, QPoint to)
{
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, from);
    if (to != from) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), board->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(board, &move);
    }
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, to);
}
} // namespace

const std::vector<ClassicPattern> &classicPatterns()
{
    static const std::vector<ClassicPattern> patterns{
        {"woolly-bugger",
         "ウーリーバガー (Woolly Bugger)",
         0,
         {
             tail({70, 85, 40}, TailStyles::StraightLeft, 25, 125, 13, 11, {135, 100}),
             tail({50, 62, 30}, TailStyles::StraightLeft, 9, 118, 9, 7, {135, 100}),
             tail({200, 170, 80}, TailStyles::StraightLeft, 2, 116, 5, 3, {135, 100}),
             body({80, 95, 40}, BodyShapes::Oval, {100, 90}, {213, 110}),
             hackle({28, 28, 28}, 10, 4, {104, 76}, {209, 124}),
             body({25, 25, 25}, BodyShapes::Oval, {211, 97}, {219, 103}),
         }},
        {"woolly-worm",
         "ウーリーワーム (Woolly Worm)",
         0,
         {
             tail({200, 30, 35}, TailStyles::StraightLeft, 12, 35, 2, 2, {102, 100}),
             body({30, 30, 30}, BodyShapes::Oval, {100, 90}, {213, 110}),
             hackle({220, 220, 210}, 10, 6, {104, 74}, {210, 126}),
             hackle({45, 45, 45}, 10, 6, {107, 74}, {213, 126}),
             body({25, 25, 25}, BodyShapes::Oval, {211, 97}, {219, 103}),
         }},
        {"pheasant-tail-nymph",
         "フェザントテールニンフ (Pheasant Tail Nymph)",
         0,
         {
             tail({135, 70, 35}, TailStyles::StraightLeft, 5, 45, 4, 3, {102, 100}),
             body({150, 78, 38}, BodyShapes::FlatRight, {100, 92}, {168, 108}),
             hackle({200, 115, 55}, 0, 10, {112, 93}, {162, 107}),
             body({55, 85, 55}, BodyShapes::Oval, {162, 91}, {204, 109}),
             tail({95, 50, 25}, TailStyles::StraightRight, 10, 42, 1, 5, {162, 91}),
             tail({135, 70, 35}, TailStyles::StraightLeft, 4, 35, 1, 14, {200, 104}),
             body({25, 25, 25}, BodyShapes::Oval, {204, 97}, {213, 103}),
         }},
        {"hares-ear-nymph",
         "ゴールドリブドヘアズイヤー (Gold-Ribbed Hare's Ear)",
         0,
         {
             tail({115, 90, 60}, TailStyles::StraightLeft, 9, 35, 5, 4, {102, 100}),
             body({165, 135, 95}, BodyShapes::FlatRight, {100, 92}, {166, 108}),
             hackle({215, 175, 60}, 0, 12, {112, 93}, {160, 107}),
             body({120, 95, 62}, BodyShapes::Oval, {160, 89}, {206, 111}),
             hackle({100, 78, 50}, 50, 3, {163, 85}, {204, 115}),
             tail({80, 60, 40}, TailStyles::StraightRight, 7, 45, 1, 2, {160, 90}),
             body({25, 25, 25}, BodyShapes::Oval, {206, 97}, {214, 103}),
         }},
        {"prince-nymph",
         "プリンスニンフ (Prince Nymph)",
         0,
         {
             tail({110, 65, 35}, TailStyles::StraightLeft, 2, 40, 6, 2, {102, 100}),
             body({45, 80, 55}, BodyShapes::Oval, {100, 91}, {198, 109}),
             hackle({215, 175, 60}, 0, 16, {115, 92}, {180, 108}),
             tail({120, 70, 35}, TailStyles::StraightLeft, 12, 35, 12, 16, {199, 100}),
             tail({240, 240, 235}, TailStyles::StraightLeft, 3, 72, 10, 2, {197, 92}),
             body({215, 170, 50}, BodyShapes::Oval, {199, 93}, {217, 107}),
         }},
        {"copper-john",
         "カッパージョン (Copper John)",
         0,
         {
             tail({100, 60, 35}, TailStyles::StraightLeft, 2, 40, 7, 2, {102, 100}),
             body({200, 110, 55}, BodyShapes::FlatRight, {100, 91}, {165, 109}),
             hackle({125, 60, 30}, 0, 5, {110, 92}, {163, 108}),
             body({45, 80, 55}, BodyShapes::Oval, {160, 90}, {203, 110}),
             tail({25, 25, 25}, TailStyles::StraightRight, 12, 44, 1, 6, {159, 90}),
             tail({190, 225, 215}, TailStyles::StraightRight, 3, 44, 1, 2, {159, 90}),
             tail({120, 90, 60}, TailStyles::StraightLeft, 4, 35, 1, 14, {199, 105}),
             body({215, 170, 50}, BodyShapes::Oval, {203, 93}, {221, 107}),
         }},
        {"brassie",
         "ブラッシー (Brassie)",
         0,
         {
             body({200, 115, 50}, BodyShapes::FlatRight, {100, 95}, {194, 105}),
             hackle({130, 65, 30}, 0, 4, {102, 95}, {193, 105}),
             body({60, 55, 50}, BodyShapes::Oval, {191, 93}, {211, 107}),
             body({25, 25, 25}, BodyShapes::Oval, {210, 97}, {218, 103}),
         }},
        {"zebra-midge",
         "ゼブラミッジ (Zebra Midge)",
         0,
         {
             body({22, 22, 22}, BodyShapes::Oval, {100, 95}, {206, 105}),
             hackle({210, 210, 215}, 0, 12, {114, 96}, {194, 104}),
             body({195, 195, 200}, BodyShapes::Oval, {204, 93}, {220, 107}),
         }},
        {"partridge-and-orange",
         "パートリッジ&オレンジ (Partridge and Orange Soft Hackle)",
         0,
         {
             body({235, 120, 30}, BodyShapes::FlatRight, {100, 96}, {203, 104}),
             tail({150, 130, 100}, TailStyles::StraightLeft, 14, 38, 17, 17, {206, 100}),
             tail({85, 70, 50}, TailStyles::StraightLeft, 7, 36, 15, 15, {206, 100}),
             body({25, 25, 25}, BodyShapes::Oval, {205, 97}, {213, 103}),
         }},
        {"griffiths-gnat",
         "グリフィスナット (Griffith's Gnat)",
         0,
         {
             body({45, 80, 55}, BodyShapes::Oval, {100, 93}, {212, 107}),
             hackle({215, 215, 205}, 15, 5, {102, 82}, {208, 118}),
             hackle({40, 40, 40}, 15, 5, {104, 82}, {210, 118}),
             body({25, 25, 25}, BodyShapes::Oval, {211, 97}, {219, 103}),
         }},
        {"elk-hair-caddis",
         "エルクヘアカディス (Elk Hair Caddis)",
         0,
         {
             body({150, 125, 85}, BodyShapes::Oval, {100, 93}, {200, 107}),
             hackle({125, 70, 30}, 20, 4, {103, 82}, {198, 118}),
             tail({205, 175, 125}, TailStyles::StraightLeft, 18, 118, 14, 2, {200, 97}),
             tail({190, 160, 110}, TailStyles::StraightRight, 10, 35, 7, 1, {193, 97}),
         }},
        {"adams",
         "アダムス (Adams)",
         0,
         {
             tail({130, 75, 35}, TailStyles::StraightLeft, 6, 88, 6, 2, {102, 100}),
             tail({200, 200, 195}, TailStyles::StraightLeft, 5, 86, 4, 3, {102, 100}),
             body({140, 140, 140}, BodyShapes::FlatRight, {100, 94}, {182, 106}),
             hackle({195, 195, 190}, 20, 2, {182, 40}, {192, 100}),
             hackle({60, 60, 60}, 20, 4, {183, 40}, {193, 100}),
             hackle({130, 75, 35}, 10, 2, {186, 62}, {204, 138}),
             hackle({205, 205, 200}, 10, 3, {187, 62}, {205, 138}),
             body({25, 25, 25}, BodyShapes::Oval, {205, 97}, {213, 103}),
         }},
        {"black-gnat",
         "ブラックナット (Black Gnat)",
         0,
         {
             tail({30, 30, 30}, TailStyles::StraightLeft, 10, 85, 7, 3, {102, 100}),
             body({30, 30, 30}, BodyShapes::Oval, {100, 94}, {188, 106}),
             hackle({150, 150, 155}, 15, 1, {183, 52}, {193, 100}),
             hackle({30, 30, 30}, 10, 1, {188, 62}, {204, 138}),
             body({25, 25, 25}, BodyShapes::Oval, {205, 97}, {213, 103}),
         }},
        {"royal-coachman",
         "ロイヤルコーチマン (Royal Coachman)",
         1,
         {
             tail({230, 140, 40}, TailStyles::StraightLeft, 8, 70, 5, 3, {102, 100}),
             body({45, 85, 55}, BodyShapes::Oval, {100, 93}, {132, 107}),
             body({200, 20, 35}, BodyShapes::Oval, {128, 96}, {170, 104}),
             body({200, 20, 35}, BodyShapes::Box, {128, 96}, {170, 104}),
             body({45, 85, 55}, BodyShapes::Oval, {167, 93}, {196, 107}),
             hackle({245, 245, 240}, 15, 1, {183, 40}, {195, 100}),
             hackle({130, 65, 28}, 10, 2, {190, 62}, {206, 138}),
         }},
        {"san-juan-worm",
         "サンファンワーム (San Juan Worm)",
         0,
         {
             body({205, 45, 65}, BodyShapes::Oval, {90, 94}, {220, 106}),
             body({205, 45, 65}, BodyShapes::Box, {90, 94}, {220, 106}),
             tail({205, 45, 65}, TailStyles::StraightRight, 25, 62, 6, 6, {38, 103}),
             tail({205, 45, 65}, TailStyles::StraightLeft, 25, 62, 6, 6, {282, 103}),
             hackle({140, 25, 40}, 0, 22, {104, 94}, {214, 106}),
         }},
    };
    return patterns;
}

bool drawPattern(FOOK *window, const ClassicPattern &pattern, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Japanese comes through the input method, committed over the old name.
    window->Text1->setFocus();
    window->Text1->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8(pattern.name));
    QApplication::sendEvent(window->Text1, &typed);
    if (window->Text1->text() != QString::fromUtf8(pattern.name))
        return fail(QStringLiteral("the name box took \"%1\"").arg(window->Text1->text()));
    QTest::mouseClick(window->Option1[pattern.background == 1 ? 1 : 0], Qt::LeftButton);
    const int slot = window->slot();
    for (std::size_t i = 0; i < pattern.steps.size(); ++i) {
        const PatternStep &s = pattern.steps[i];
        if (!offered(s))
            return fail(QStringLiteral("step %1: settings no dialog offers").arg(i + 1));
        setUp(s);
        const int before = STEPTABLE.count(slot);
        drag(window->Picture1, s.from, s.to);
        if (STEPTABLE.count(slot) != before + 1)
            return fail(QStringLiteral("step %1: the drag recorded no step").arg(i + 1));
    }
    return true;
}
