#pragma once
// The windows' half of an element: its tool, whose settings live in the
// shared state, and its settings dialog. The core's half, the element itself
// (its step text, drawing, outline and recipe words), is core/elements/Element.h;
// the table of tools is ui/elements/ToolTable.h.
#include "core/elements/Element.h"

class ElementTool {
public:
    explicit ElementTool(const Element &element) : element_(element) {}
    virtual ~ElementTool() = default;
    ElementTool(const ElementTool &) = delete;
    ElementTool &operator=(const ElementTool &) = delete;

    const Element &element() const { return element_; }

    // The tool's settings from the shared state, as the words of the step it
    // records hold them: every word but KIND, the place and the colour.
    virtual STEPREC settings() const = 0;
    // Draws the element of the drag words and the current settings and colour
    // on a design window's board, lists it and, for a rectangle, leaves the
    // rectangle as drawn in the drag words. Returns true on success: it drew.
    // By default the step the tool would record is drawn.
    virtual bool draw(DesignCanvas window) const;
    // Opens the settings dialog: loaded anew, centred over the main window
    // and modal; it applies every change to the shared state at once.
    virtual void showDialog() const = 0;
    // The shared state's settings from a step's words: the reverse of
    // settings(). An element without it cannot be edited.
    virtual void putSettings(const STEPREC &step) const { (void)step; }
    // The settings dialog in its editing form, on the settings the shared
    // state holds and the colour given: true on OK, with the colour as the
    // dialog left it. By default there is none, and nothing is edited.
    virtual bool editDialog(double &colour) const
    {
        (void)colour;
        return false;
    }

private:
    const Element &element_;
};

// What drawing an element on a design window leaves: a rectangle in the drag
// words, and the element listed when it drew. Returns true on success: it drew.
bool leaveAndList(DesignCanvas window, const Element &element, const ElementDrawn &drawn);

// The step the tool records (ADDSTEP): its settings, the place the drag
// words give, and the drawing colour.
STEPREC stepFromTool(const ElementTool &tool);
// Edits a recorded step in its element's settings dialog, which shows the
// step's own settings and colour: true on OK, with step changed as the dialog
// left it (its kind and place kept). The tools' own settings do not change.
bool editStepSettings(const ElementTool &tool, STEPREC &step);
// The outline the tool's element shows with the drag's press at (DRAGX1,
// DRAGY1) and the pointer at (x, y).
void drawToolOutline(const ElementTool &tool, Surface &board, int16_t x, int16_t y);
