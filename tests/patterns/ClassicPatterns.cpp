/*
 * Holds a set of classic fly patterns as data and reproduces them in the running program through
 * simulated mouse, keyboard and input method events. drawPattern names the design, puts each
 * step's settings into the shared state and drags on the drawing board; writeRecipe then types
 * hook, thread, notes and materials into the recipe window and compares what the design holds with
 * patternExtras. writeRecipe needs the steps drawPattern has recorded, so that one comes first.
 * Both stop at the first mismatch, return false and give the reason through why.
 */
#include "patterns/ClassicPatterns.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "core/steps/StepExtras.h"
#include "support/DialogTesting.h"
#include "support/WindowFixtures.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/recipe/RecipeModel.h"
#include "ui/recipe/RecipeWindow.h"
#include "ui/state/SharedState.h"

namespace {
// Builds a hackle step; fields that belong to other tools keep their defaults. A missing note is
// an empty string rather than null, because writeRecipe looks at its first character to decide
// whether there is one to type.
PatternStep hackle(std::array<int16_t, 3> colour, int16_t angle, int16_t pitch, QPoint from, QPoint to,
                   const char *material, const char *note = "")
{
    PatternStep s;
    s.material = material;
    s.note = note;
    s.tool = Tools::Hackle;
    s.colour = colour;
    s.angle = angle;
    s.pitch = pitch;
    s.from = from;
    s.to = to;
    return s;
}

// Builds a body step, which needs just a shape and the two points of the drag.
PatternStep body(std::array<int16_t, 3> colour, int16_t shape, QPoint from, QPoint to, const char *material,
                 const char *note = "")
{
    PatternStep s;
    s.material = material;
    s.note = note;
    s.tool = Tools::Body;
    s.colour = colour;
    s.shape = shape;
    s.from = from;
    s.to = to;
    return s;
}

// Builds a tail step. The style is stored in the shape field that bodies use too, and setUp sorts
// the two out by tool. The four numbers after the style are count, length, upper and lower, all
// int16_t, so the compiler will not notice if two are swapped.
PatternStep tail(std::array<int16_t, 3> colour, int16_t style, int16_t count, int16_t length, int16_t upper,
                 int16_t lower, QPoint at, const char *material, const char *note = "")
{
    PatternStep s;
    s.material = material;
    s.note = note;
    s.tool = Tools::Tail;
    s.colour = colour;
    s.shape = style;
    s.count = count;
    s.length = length;
    s.upper = upper;
    s.lower = lower;
    // A tail is placed with a click at one point, so both ends are equal and drag sends no move.
    s.from = s.to = at;
    return s;
}

// What the dialogs and the colour window can set.
bool offered(const PatternStep &s)
{
    // The same range as the scroll bars of the colour window.
    for (const int16_t c : s.colour)
        if (c < 0 || c > 255)
            return false;
    switch (s.tool) {
    case Tools::Hackle:
        return s.angle >= 0 && s.angle <= 90 && s.pitch >= 1 && s.pitch <= 30;
    case Tools::Body:
        return s.shape >= 0 && s.shape <= 3;
    case Tools::Tail:
        // Limits are inclusive. The first tail of the woolly bugger, with count 25, length 125,
        // upper 13 and lower 11, passes with its count right at the top; a count of 26 would be
        // refused.
        return s.shape >= 0 && s.shape <= 3 && s.count >= 2 && s.count <= 25 && s.length >= 35 && s.length <= 190
               && s.upper >= 1 && s.upper <= 60 && s.lower >= 1 && s.lower <= 60;
    // A tool without settings of its own, such as the wing, cannot be drawn, so it is refused
    // here.
    default:
        return false;
    }
}

// The tool and its settings as the toolbox, its dialogs and the colour
// window leave them in the shared state.
void setUp(const PatternStep &s)
{
    // Written straight into the shared state, without going through any window. Limits that the
    // dialogs would impose are therefore not applied here, which is why drawPattern calls offered
    // first.
    TOOLNO = s.tool;
    DRAWRGB = s.colour;
    // Only the settings of the step's own tool change; those of the other two keep what earlier
    // steps left.
    if (s.tool == Tools::Hackle) {
        HACKLEANGLE = s.angle;
        HACKLEPITCH = s.pitch;
    } else if (s.tool == Tools::Body) {
        BODYSHAPE = s.shape;
    } else {
        // Everything that is neither hackle nor body is taken for a tail. That holds because
        // offered has already turned away other tools.
        TAILSTYLE = s.shape;
        TAILCOUNT = s.count;
        TAILLENGTH = s.length;
        TAILUPPER = s.upper;
        TAILLOWER = s.lower;
    }
}

// Presses, moves and releases the left button, in the board's own coordinates. There is a single
// move, straight to the end point, with none in between.
void drag(QWidget *board, QPoint from, QPoint to)
{
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, from);
    // With equal points, as for a tail, the gesture is a plain click.
    if (to != from) {
        // The event is built by hand so that it reports the left button as held. A move has no
        // button of its own, so that argument is NoButton, and the held one goes into the argument
        // after it.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), board->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(board, &move);
    }
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, to);
}

// Text as a tier types it: letters, digits and signs key by key, a line
// break with Enter, and Japanese committed by the input method a run at a
// time.
void typeText(QWidget *w, const QString &text)
{
    const QChar lineBreak(QLatin1Char('\n'));
    // ASCII counts as typed by key. Kana, kanji and full-width signs have no key of their own and
    // go through the input method.
    const auto plain = [](QChar c) { return c.unicode() < 0x80; };
    // Each pass takes one run of like characters. "3〜5本" makes four: "3" by key, "〜" committed,
    // "5" by key, "本" committed. "6/0 黒" makes two, the space staying with the digits. Empty text
    // makes none.
    for (int i = 0; i < text.size();) {
        int end = i + 1;
        // A line break is below 0x80 as well, so it needs its own tests: the first keeps a break
        // from taking in what follows, the second ends a run just before one. In "a\nb" the runs
        // are "a", the break and "b".
        while (text[i] != lineBreak && end < text.size() && text[end] != lineBreak
               && plain(text[end]) == plain(text[i]))
            ++end;
        const QString run = text.mid(i, end - i);
        if (text[i] == lineBreak) {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (plain(text[i])) {
            QTest::keyClicks(w, run);
        } else {
            // The event carries a commit string and no composition text, as if the user had just
            // confirmed a conversion. It replaces any selection in the widget, which drawPattern
            // relies on for the name.
            QInputMethodEvent typed;
            typed.setCommitString(run);
            QApplication::sendEvent(w, &typed);
        }
        // end is one past the run, so the next pass starts at the first character not yet typed.
        i = end;
    }
}

// The editor a cell of the table opened in place, once it has the focus.
QLineEdit *cellEditor(QTableView *table)
{
    // The editor is found through the focus, since the table creates it only while a cell is being
    // edited. A line edit elsewhere, such as the hook box, is ruled out by the ancestor test, and
    // a null focus widget gives a null result.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && table->isAncestorOf(editor) ? editor : nullptr;
}

// The current cell edited as from the keyboard: F2, the text, Enter; true
// once the table has taken it and closed the editor.
bool typeIntoCurrentCell(QTableView *table, const QString &text)
{
    QTest::keyClick(table, Qt::Key_F2);
    // Guarded because the table may delete the editor as soon as Enter is pressed; a plain pointer
    // would then dangle in the wait below.
    QPointer<QLineEdit> editor = cellEditor(table);
    // No editor means that F2 opened none or that the focus is elsewhere. Typing on would send the
    // text to the wrong place.
    if (!editor)
        return false;
    // Selected so that the typed text replaces what the cell held instead of joining it.
    editor->selectAll();
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Closing can take a turn of the event loop, which qWaitFor runs while it waits. Deleted and
    // merely hidden both count as closed; if neither happens before the timeout, the result is
    // false.
    return QTest::qWaitFor([&] { return !editor || !editor->isVisible(); });
}
} // namespace

// The patterns in a fixed order, built on the first call and kept for the life of the program, so
// references into the list stay valid.
const std::vector<ClassicPattern> &classicPatterns()
{
    // Each entry gives a key, the name, the background, hook, thread and notes, then the steps in
    // the order they are drawn. Later steps come after what they are meant to cover: the woolly
    // bugger has three tails, the body, the hackle over it and last the thread head. Points are in
    // the coordinates of Picture1, and a step outside the limits in offered makes drawPattern fail
    // there. The background is 0 or 1. The last two strings of a step are its material and an
    // optional note.
    static const std::vector<ClassicPattern> patterns{
        {"woolly-bugger",
         "ウーリーバガー (Woolly Bugger)",
         0,
         "TMC 5263 #8",
         "6/0 黒",
         "ハックルは先端をテールの根元で留め、アイへパーマーする。",
         {
             tail({70, 85, 40}, TailStyles::StraightLeft, 25, 125, 13, 11, {135, 100}, "オリーブ マラブー",
                  "シャンク長ほど"),
             tail({50, 62, 30}, TailStyles::StraightLeft, 9, 118, 9, 7, {135, 100}, "ダークオリーブ マラブー"),
             tail({200, 170, 80}, TailStyles::StraightLeft, 2, 116, 5, 3, {135, 100}, "フラッシャブー ゴールド",
                  "左右に1本ずつ"),
             body({80, 95, 40}, BodyShapes::Oval, {100, 90}, {213, 110}, "オリーブ シェニール"),
             hackle({28, 28, 28}, 10, 4, {104, 76}, {209, 124}, "ブラック サドルハックル", "パーマー"),
             body({25, 25, 25}, BodyShapes::Oval, {211, 97}, {219, 103}, "スレッド", "ヘッドを作りウィップフィニッシュ"),
         }},
        {"woolly-worm",
         "ウーリーワーム (Woolly Worm)",
         0,
         "TMC 5263 #10",
         "6/0 黒",
         "テールは短く。ハックルはボディの後端からアイへパーマーする。",
         {
             tail({200, 30, 35}, TailStyles::StraightLeft, 12, 35, 2, 2, {102, 100}, "レッド ウール", "短く切る"),
             body({30, 30, 30}, BodyShapes::Oval, {100, 90}, {213, 110}, "ブラック シェニール"),
             hackle({220, 220, 210}, 10, 6, {104, 74}, {210, 126}, "グリズリー サドルハックル", "パーマー"),
             hackle({45, 45, 45}, 10, 6, {107, 74}, {213, 126}, "グリズリー サドルハックル", "同じ羽の黒い縞"),
             body({25, 25, 25}, BodyShapes::Oval, {211, 97}, {219, 103}, "スレッド"),
         }},
        {"pheasant-tail-nymph",
         "フェザントテールニンフ (Pheasant Tail Nymph)",
         0,
         "TMC 3761 #14",
         "8/0 黒",
         "テール、アブドメン、ウィングケース、レッグを同じフェザントテールの束で。",
         {
             tail({135, 70, 35}, TailStyles::StraightLeft, 5, 45, 4, 3, {102, 100}, "フェザントテール", "3〜5本"),
             body({150, 78, 38}, BodyShapes::FlatRight, {100, 92}, {168, 108}, "フェザントテール",
                  "ファイバーを撚って巻く"),
             hackle({200, 115, 55}, 0, 10, {112, 93}, {162, 107}, "コパーワイヤー", "逆巻きでリブ"),
             body({55, 85, 55}, BodyShapes::Oval, {162, 91}, {204, 109}, "ピーコック ハール", "ソラックス"),
             tail({95, 50, 25}, TailStyles::StraightRight, 10, 42, 1, 5, {162, 91}, "フェザントテール",
                  "ウィングケース"),
             tail({135, 70, 35}, TailStyles::StraightLeft, 4, 35, 1, 14, {200, 104}, "フェザントテール",
                  "先端を左右に分けてレッグ"),
             body({25, 25, 25}, BodyShapes::Oval, {204, 97}, {213, 103}, "スレッド"),
         }},
        {"hares-ear-nymph",
         "ゴールドリブドヘアズイヤー (Gold-Ribbed Hare's Ear)",
         0,
         "TMC 3761 #12",
         "8/0 黒",
         "ソラックスのダビングは粗く、ガードヘアを残す。",
         {
             tail({115, 90, 60}, TailStyles::StraightLeft, 9, 35, 5, 4, {102, 100}, "ヘアズマスク ガードヘア"),
             body({165, 135, 95}, BodyShapes::FlatRight, {100, 92}, {166, 108}, "ヘアズイヤー ダビング",
                  "細いテーパーに"),
             hackle({215, 175, 60}, 0, 12, {112, 93}, {160, 107}, "オーバルティンセル ゴールド", "リブ"),
             body({120, 95, 62}, BodyShapes::Oval, {160, 89}, {206, 111}, "ヘアズイヤー ダビング (ダーク)",
                  "ソラックス"),
             hackle({100, 78, 50}, 50, 3, {163, 85}, {204, 115}, "ヘアズイヤー ダビング (ダーク)",
                    "ニードルで毛羽立てる"),
             tail({80, 60, 40}, TailStyles::StraightRight, 7, 45, 1, 2, {160, 90}, "ターキーテール", "ウィングケース"),
             body({25, 25, 25}, BodyShapes::Oval, {206, 97}, {214, 103}, "スレッド"),
         }},
        {"prince-nymph",
         "プリンスニンフ (Prince Nymph)",
         0,
         "TMC 5262 #12",
         "8/0 黒",
         "ビーズはスレッドを巻く前にフックへ通しておく。",
         {
             tail({110, 65, 35}, TailStyles::StraightLeft, 2, 40, 6, 2, {102, 100}, "ブラウン ゴーズバイオット",
                  "V字に開く"),
             body({45, 80, 55}, BodyShapes::Oval, {100, 91}, {198, 109}, "ピーコック ハール", "3本を撚って巻く"),
             hackle({215, 175, 60}, 0, 16, {115, 92}, {180, 108}, "フラットティンセル ゴールド", "リブ"),
             tail({120, 70, 35}, TailStyles::StraightLeft, 12, 35, 12, 16, {199, 100}, "ブラウン ヘンハックル", "2回転"),
             tail({240, 240, 235}, TailStyles::StraightLeft, 3, 72, 10, 2, {197, 92}, "ホワイト ゴーズバイオット",
                  "ボディの上にV字に"),
             body({215, 170, 50}, BodyShapes::Oval, {199, 93}, {217, 107}, "ゴールドビーズ 3.2mm"),
         }},
        {"copper-john",
         "カッパージョン (Copper John)",
         0,
         "TMC 5262 #14",
         "8/0 黒",
         "ビーズを先に通す。ウィングケースの上にUVレジンを薄く一滴。",
         {
             tail({100, 60, 35}, TailStyles::StraightLeft, 2, 40, 7, 2, {102, 100}, "ブラウン ゴーズバイオット",
                  "V字に開く"),
             body({200, 110, 55}, BodyShapes::FlatRight, {100, 91}, {165, 109}, "アルトラワイヤー コパー (ブラッシー)",
                  "隙間なく巻く"),
             hackle({125, 60, 30}, 0, 5, {110, 92}, {163, 108}, "アルトラワイヤー コパー (ブラッシー)",
                    "同じワイヤーの巻き目"),
             body({45, 80, 55}, BodyShapes::Oval, {160, 90}, {203, 110}, "ピーコック ハール", "ソラックス"),
             tail({25, 25, 25}, TailStyles::StraightRight, 12, 44, 1, 6, {159, 90}, "シンスキン ブラック",
                  "ウィングケース"),
             tail({190, 225, 215}, TailStyles::StraightRight, 3, 44, 1, 2, {159, 90}, "フラッシャブー パール",
                  "ウィングケースに重ねる"),
             tail({120, 90, 60}, TailStyles::StraightLeft, 4, 35, 1, 14, {199, 105}, "ブラウン ヘンバック", "レッグ"),
             body({215, 170, 50}, BodyShapes::Oval, {203, 93}, {221, 107}, "ゴールドビーズ 3.2mm"),
         }},
        {"brassie",
         "ブラッシー (Brassie)",
         0,
         "TMC 2487 #18",
         "8/0 黒",
         "ワイヤーは下巻きの上に隙間なく。ソラックスは小さく。",
         {
             body({200, 115, 50}, BodyShapes::FlatRight, {100, 95}, {194, 105}, "コパーワイヤー (ブラッシー)"),
             hackle({130, 65, 30}, 0, 4, {102, 95}, {193, 105}, "コパーワイヤー (ブラッシー)", "同じワイヤーの巻き目"),
             body({60, 55, 50}, BodyShapes::Oval, {191, 93}, {211, 107}, "マスクラット ダビング"),
             body({25, 25, 25}, BodyShapes::Oval, {210, 97}, {218, 103}, "スレッド"),
         }},
        {"zebra-midge",
         "ゼブラミッジ (Zebra Midge)",
         0,
         "TMC 2488 #18",
         "8/0 黒",
         "ビーズを先に通す。ボディはスレッドを細く滑らかに。",
         {
             body({22, 22, 22}, BodyShapes::Oval, {100, 95}, {206, 105}, "ブラック スレッド", "テーパーをつける"),
             hackle({210, 210, 215}, 0, 12, {114, 96}, {194, 104}, "シルバーワイヤー (極細)", "5〜6回のリブ"),
             body({195, 195, 200}, BodyShapes::Oval, {204, 93}, {220, 107}, "シルバービーズ 2.0mm"),
         }},
        {"partridge-and-orange",
         "パートリッジ&オレンジ (Partridge and Orange Soft Hackle)",
         0,
         "TMC 3769 #14",
         "8/0 黒",
         "ボディは細く短く。ハックルは1〜2回転だけ。",
         {
             body({235, 120, 30}, BodyShapes::FlatRight, {100, 96}, {203, 104}, "パーソルズ シルク オレンジ"),
             tail({150, 130, 100}, TailStyles::StraightLeft, 14, 38, 17, 17, {206, 100}, "グレーパートリッジ",
                  "1〜2回転"),
             tail({85, 70, 50}, TailStyles::StraightLeft, 7, 36, 15, 15, {206, 100}, "グレーパートリッジ", "同じ羽の斑"),
             body({25, 25, 25}, BodyShapes::Oval, {205, 97}, {213, 103}, "スレッド"),
         }},
        {"griffiths-gnat",
         "グリフィスナット (Griffith's Gnat)",
         0,
         "TMC 100 #20",
         "8/0 黒",
         "小さなミッジのクラスター。ハックルはボディ全体にパーマー。",
         {
             body({45, 80, 55}, BodyShapes::Oval, {100, 93}, {212, 107}, "ピーコック ハール"),
             hackle({215, 215, 205}, 15, 5, {102, 82}, {208, 118}, "グリズリー ドライハックル", "パーマー"),
             hackle({40, 40, 40}, 15, 5, {104, 82}, {210, 118}, "グリズリー ドライハックル", "同じ羽の黒い縞"),
             body({25, 25, 25}, BodyShapes::Oval, {211, 97}, {219, 103}, "スレッド"),
         }},
        {"elk-hair-caddis",
         "エルクヘアカディス (Elk Hair Caddis)",
         0,
         "TMC 100 #14",
         "8/0 タン",
         "エルクヘアはスタッカーで揃え、ウィングの先はベンドの上まで。",
         {
             body({150, 125, 85}, BodyShapes::Oval, {100, 93}, {200, 107}, "ヘアズイヤー ダビング"),
             hackle({125, 70, 30}, 20, 4, {103, 82}, {198, 118}, "ブラウン ドライハックル", "パーマー"),
             tail({205, 175, 125}, TailStyles::StraightLeft, 18, 118, 14, 2, {200, 97}, "エルクヘア (ブリーチ)",
                  "ウィング"),
             tail({190, 160, 110}, TailStyles::StraightRight, 10, 35, 7, 1, {193, 97}, "エルクヘア (ブリーチ)",
                  "根元を切り揃える"),
         }},
        {"adams",
         "アダムス (Adams)",
         0,
         "TMC 100 #14",
         "8/0 黒",
         "ウィングを先に立て、ハックルはブラウンとグリズリーを1枚ずつ。",
         {
             tail({130, 75, 35}, TailStyles::StraightLeft, 6, 88, 6, 2, {102, 100}, "ブラウン ハックルファイバー"),
             tail({200, 200, 195}, TailStyles::StraightLeft, 5, 86, 4, 3, {102, 100}, "グリズリー ハックルファイバー"),
             body({140, 140, 140}, BodyShapes::FlatRight, {100, 94}, {182, 106}, "アダムスグレー ダビング"),
             hackle({195, 195, 190}, 20, 2, {182, 40}, {192, 100}, "グリズリー ハックルティップ", "ウィング"),
             hackle({60, 60, 60}, 20, 4, {183, 40}, {193, 100}, "グリズリー ハックルティップ", "同じ羽の黒い縞"),
             hackle({130, 75, 35}, 10, 2, {186, 62}, {204, 138}, "ブラウン ドライハックル"),
             hackle({205, 205, 200}, 10, 3, {187, 62}, {205, 138}, "グリズリー ドライハックル"),
             body({25, 25, 25}, BodyShapes::Oval, {205, 97}, {213, 103}, "スレッド"),
         }},
        {"black-gnat",
         "ブラックナット (Black Gnat)",
         0,
         "TMC 100 #14",
         "8/0 黒",
         "ウィングはマラードのクイルを左右一対。",
         {
             tail({30, 30, 30}, TailStyles::StraightLeft, 10, 85, 7, 3, {102, 100}, "ブラック ハックルファイバー"),
             body({30, 30, 30}, BodyShapes::Oval, {100, 94}, {188, 106}, "ブラック ダビング"),
             hackle({150, 150, 155}, 15, 1, {183, 52}, {193, 100}, "グレー マラードクイル", "ウィング"),
             hackle({30, 30, 30}, 10, 1, {188, 62}, {204, 138}, "ブラック ドライハックル"),
             body({25, 25, 25}, BodyShapes::Oval, {205, 97}, {213, 103}, "スレッド"),
         }},
        {"royal-coachman",
         "ロイヤルコーチマン (Royal Coachman)",
         1,
         "TMC 100 #12",
         "8/0 黒",
         "フロスの帯は前後のピーコックハールの間に。ウィングは左右一対。",
         {
             tail({230, 140, 40}, TailStyles::StraightLeft, 8, 70, 5, 3, {102, 100}, "ゴールデンフェザント ティペット"),
             body({45, 85, 55}, BodyShapes::Oval, {100, 93}, {132, 107}, "ピーコック ハール", "後ろの玉"),
             body({200, 20, 35}, BodyShapes::Oval, {128, 96}, {170, 104}, "レッド フロス"),
             body({200, 20, 35}, BodyShapes::Box, {128, 96}, {170, 104}, "レッド フロス", "平らに巻き重ねる"),
             body({45, 85, 55}, BodyShapes::Oval, {167, 93}, {196, 107}, "ピーコック ハール", "前の玉"),
             hackle({245, 245, 240}, 15, 1, {183, 40}, {195, 100}, "ホワイト ダッククイル", "ウィング"),
             hackle({130, 65, 28}, 10, 2, {190, 62}, {206, 138}, "コーチマンブラウン ハックル"),
         }},
        {"san-juan-worm",
         "サンファンワーム (San Juan Worm)",
         0,
         "TMC 2457 #12",
         "6/0 レッド",
         "シェニールの両端はライターで炙って細くする。",
         {
             body({205, 45, 65}, BodyShapes::Oval, {90, 94}, {220, 106}, "ウルトラシェニール レッド"),
             body({205, 45, 65}, BodyShapes::Box, {90, 94}, {220, 106}, "ウルトラシェニール レッド",
                  "シャンクに沿わせる"),
             tail({205, 45, 65}, TailStyles::StraightRight, 25, 62, 6, 6, {38, 103}, "ウルトラシェニール レッド",
                  "後ろの端"),
             tail({205, 45, 65}, TailStyles::StraightLeft, 25, 62, 6, 6, {282, 103}, "ウルトラシェニール レッド",
                  "前の端"),
             hackle({140, 25, 40}, 0, 22, {104, 94}, {214, 106}, "スレッド", "シェニールを数か所で留める"),
         }},
    };
    return patterns;
}

namespace {
// Always returns false, so a caller can report the reason and leave in a single return statement.
// A caller that does not want the reason passes null.
bool failWith(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}
} // namespace

// The recipe side of a pattern in the form the design stores it. Entry i of steps belongs to
// drawing step i, and a step without a note still gets an entry with an empty one, so the indexes
// stay in line for the comparison in writeRecipe.
DesignExtras patternExtras(const ClassicPattern &pattern)
{
    DesignExtras e;
    e.hook = QString::fromUtf8(pattern.hook);
    e.thread = QString::fromUtf8(pattern.thread);
    e.notes = QString::fromUtf8(pattern.notes);
    for (const PatternStep &s : pattern.steps)
        e.steps.push_back({QString::fromUtf8(s.material), QString::fromUtf8(s.note)});
    return e;
}

// Draws the whole pattern into the window's current design. After a failure the steps drawn so far
// stay in the design, so the caller should not go on with it.
bool drawPattern(FOOK *window, const ClassicPattern &pattern, QString *why)
{
    const auto fail = [why](const QString &reason) { return failWith(why, reason); };
    // Japanese comes through the input method, committed over the old name.
    window->Text1->setFocus();
    // The commit replaces the selection; without it the new name would be inserted into the old
    // one.
    window->Text1->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8(pattern.name));
    QApplication::sendEvent(window->Text1, &typed);
    // Read back from the box, which shows at once if it cut or refused part of the name.
    if (window->Text1->text() != QString::fromUtf8(pattern.name))
        return fail(QStringLiteral("the name box took \"%1\"").arg(window->Text1->text()));
    // Any background other than 1 selects the first option.
    QTest::mouseClick(window->Option1[pattern.background == 1 ? 1 : 0], Qt::LeftButton);
    // Picks out this window's design in STEPTABLE, both for the step counts here and for the
    // extras in writeRecipe.
    const int slot = window->slot();
    for (std::size_t i = 0; i < pattern.steps.size(); ++i) {
        const PatternStep &s = pattern.steps[i];
        // Checked before setUp, so settings out of range never reach the shared state.
        if (!offered(s))
            return fail(QStringLiteral("step %1: settings no dialog offers").arg(i + 1));
        setUp(s);
        // Counted afresh for each step, so a drag that adds none, or more than one, is caught at
        // the step where it happens and not at the end.
        const int before = STEPTABLE.count(slot);
        drag(window->Picture1, s.from, s.to);
        if (STEPTABLE.count(slot) != before + 1)
            return fail(QStringLiteral("step %1: the drag recorded no step").arg(i + 1));
    }
    return true;
}

// Fills in the recipe as a user would and then checks the stored design. The pattern needs at
// least one step, since the first click in the table goes to row 0.
bool writeRecipe(FOOK *window, const ClassicPattern &pattern, QString *why)
{
    const auto fail = [why](const QString &reason) { return failWith(why, reason); };
    // Looked up by its caption, half-width kana, mnemonic and dots included, so a change to the
    // menu text must be made here too.
    QAction *item = menuItem(QStringLiteral("ﾚｼﾋﾟ(&I)..."));
    if (!item)
        return fail(QStringLiteral("no recipe item in the edit menu"));
    item->trigger();
    RecipeWindow *recipe = recipeWindowOf(*window);
    // The window has to be active as well as open: cellEditor depends on the focus, which an
    // inactive window does not get.
    if (!recipe || !showActive(recipe))
        return fail(QStringLiteral("the recipe window did not come up"));

    // The text goes to each box by name, whatever has the focus. The click and the Tab keys are
    // there so that the boxes are entered and left as they would be by hand.
    QTest::mouseClick(recipe->txtHOOK, Qt::LeftButton);
    typeText(recipe->txtHOOK, QString::fromUtf8(pattern.hook));
    QTest::keyClick(recipe->txtHOOK, Qt::Key_Tab);
    typeText(recipe->txtTHREAD, QString::fromUtf8(pattern.thread));
    QTest::keyClick(recipe->txtTHREAD, Qt::Key_Tab);
    typeText(recipe->txtNOTES, QString::fromUtf8(pattern.notes));

    // Down the material column, a note to the right where the step has one.
    QTableView *table = recipe->grdSTEPS;
    // One row per recorded step is needed before typing starts, or the materials would land beside
    // the wrong steps. It also catches a design that was not drawn from this pattern.
    if (recipe->model().rowCount() != int(pattern.steps.size()))
        return fail(QStringLiteral("the recipe lists %1 steps").arg(recipe->model().rowCount()));
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates,
    // so the click goes there. It makes the material of the first step the current cell.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(recipe->model().index(0, RecipeModel::Material)).center());
    // Every pass begins on the material cell of row i. For a step with a note the keys are F2,
    // text, Enter, Right, F2, text, Enter, Left, Down; without one, the part from Right to Left
    // drops out.
    for (std::size_t i = 0; i < pattern.steps.size(); ++i) {
        const PatternStep &s = pattern.steps[i];
        if (!typeIntoCurrentCell(table, QString::fromUtf8(s.material)))
            return fail(QStringLiteral("step %1: the material's cell took no text").arg(i + 1));
        // An empty note is skipped, leaving its cell untouched; the comparison at the end then
        // expects the design to hold an empty note for that step.
        if (*s.note) {
            QTest::keyClick(table, Qt::Key_Right);
            if (!typeIntoCurrentCell(table, QString::fromUtf8(s.note)))
                return fail(QStringLiteral("step %1: the note's cell took no text").arg(i + 1));
            // Back to the material column. Otherwise Down would lead to the next row's note, and
            // its material would be typed there.
            QTest::keyClick(table, Qt::Key_Left);
        }
        QTest::keyClick(table, Qt::Key_Down);
    }
    // Closed before the comparison, so that what is checked is what remains once the recipe window
    // is done.
    QTest::mouseClick(recipe->cmdCLOSE, Qt::LeftButton);

    // Taken from STEPTABLE and not from the window's boxes, so the check shows that the text
    // reached the design itself.
    const DesignExtras &held = STEPTABLE.extras(window->slot());
    const DesignExtras meant = patternExtras(pattern);
    if (held.hook != meant.hook || held.thread != meant.thread || held.notes != meant.notes)
        return fail(QStringLiteral("the design holds \"%1\", \"%2\", \"%3\"").arg(held.hook, held.thread, held.notes));
    // Material and note are compared together. The message counts from 1, so index 0 is reported
    // as step 1.
    for (std::size_t i = 0; i < meant.steps.size(); ++i)
        if (held.step(i) != meant.steps[i])
            return fail(
                QStringLiteral("step %1 holds \"%2\", \"%3\"").arg(i + 1).arg(held.step(i).material, held.step(i).note));
    return true;
}
