#pragma once
// One kind of fly element in one place: its step's text in the step list, its
// drawing from a step record, the outline a drag shows of it, and its words in
// a recipe. The table of them is core/elements/ElementTable.h; the windows add
// each kind's tool and settings dialog (ui/elements/ElementTool.h).
#include <QString>
#include <QStringList>
#include "core/elements/Elements.h"
#include "core/steps/StepTable.h"

// How a drag places an element: dragged out as a rectangle from the press to
// the pointer (hackle, body), or put at the pointer (tail).
enum class Placement { Rectangle, Point };

class Element {
public:
    // kind: the step records' KIND, and the number of the tool that draws it.
    // name: its figures' group in a document ("hackle"). stepText: what the
    // step list shows for it ("Haccle"). recipeName: the toolbox's word for
    // it, which a recipe uses (UTF-8, "ハックル").
    Element(int16_t kind, const char *name, const char *stepText, const char *recipeName, Placement placement)
        : kind_(kind), name_(name), stepText_(stepText), recipeName_(recipeName), placement_(placement)
    {
    }
    virtual ~Element() = default;
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    int16_t kind() const { return kind_; }
    const char *name() const { return name_; }
    const char *stepText() const { return stepText_; }
    QString recipeName() const { return QString::fromUtf8(recipeName_); }
    Placement placement() const { return placement_; }

    // A step's settings in a recipe's words, in the order its dialog shows
    // them, with the dialog's units: "角度 20 度", "間隔 2 ピクセル".
    virtual QStringList recipeSettings(const STEPREC &step) const = 0;

    // Draws the step on the surface in the surface's mode and width.
    virtual ElementDrawn draw(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const = 0;
    // What drawing the step reports, worked out without drawing it (a step
    // list whose drawing was stopped). By default it is drawn where nothing
    // is kept.
    virtual ElementDrawn measure(const BoardGeometry &geometry, const STEPREC &step) const;
    // The outline a drag shows of the step. A board draws it inverted, so
    // drawing it twice at one place erases it. By default the box of a
    // rectangle's corners, filled as the surface fills boxes.
    virtual void outline(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const;

    // Whether a drag from the press to the release places the element: a
    // rectangle needs the pointer to have left the press's point (a click
    // would record a step too small to see); a point is placed by a click.
    bool placedBy(const DragRect &drag) const;
    // The step a drag records: KIND, the place the drag gives (a
    // rectangle's corners in V1..V4, a point's x2, y2 in V1, V2), and every
    // other word from the settings.
    STEPREC placed(STEPREC settings, const DragRect &drag) const;

private:
    int16_t kind_;
    const char *name_;
    const char *stepText_;
    const char *recipeName_;
    Placement placement_;
};

// The words a recipe shares between elements.
namespace RecipeWords {
// "12 ピクセル"
QString pixels(int value);
// A tail's measure in pixels, and as a part of the hook's shank, the measure
// a tier ties by: "96 ピクセル（ｼｬﾝｸ長の 0.8 倍）".
QString shankParts(int value);
// The hook's shank on a design window's board, in pixels: 12 grid units of 10.
constexpr double kShankPixels = 120;
} // namespace RecipeWords
