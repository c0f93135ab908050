#pragma once
// The tying sheet (タイイングシート) as a layout, apart from any output: pages
// of items placed in twips from each page's top-left corner. The PDF, the SVG,
// the PNG pages and the printer all draw this one layout, and tests read it.
//
// The first page holds the design's name as the title and the finished fly
// large. Then the recipe, one row per live step numbered 1..n, and the
// sequence, one panel per live step k: the board holding the first k live
// steps, step k drawn in full and the earlier ones faded toward the board's
// background, under its number and element, with a band above and one to the
// left of it marking where step k lies and its number beside it on the board. A row or a panel never breaks across
// pages, and the page itself stays white: a black background is only ever a
// board's.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>
#include "core/design/DesignFile.h"

// The most steps a sheet's recipe lists and its sequence shows; past this a
// note on the sheet says so, and the finished fly still shows every step.
constexpr int kSheetStepLimit = 200;
// The most figures the sequence's panels may draw together. Panel k draws
// the first k steps, so the panels' work and the file's size grow with the
// square of the steps; the sequence stops before the panel that would pass
// this, with a note.
constexpr long kSheetPanelFigures = 500000;

enum class SheetItemKind {
    Text,   // one line from its baseline
    Board,  // a design's board, its first `steps` live steps, framed by a hairline
    Swatch, // a box of a step's colour, framed so that white shows
    Marker, // a band beside a panel at the place of its new step
};

// What an item is on the sheet.
enum class SheetRole {
    Kicker,      // "タイイングシート" above the title
    Title,       // the design's name
    FinishedFly, // the board with every live step
    FlyCaption,
    Heading,      // "レシピ", "手順図", and their continuations
    ColumnHeader, // the recipe's column names
    RecipeTying,  // the hook, the thread and the design's notes above the rows
    RecipeNumber,
    RecipeElement,
    RecipeMaterial, // the material named, or the colour in words
    RecipeSwatch,
    RecipeColour,
    RecipeSettings, // one line of a row's settings
    RecipeNote,     // one line of a step's note, under its row
    Note,           // what a sheet with too many steps leaves out, the sequence's legend
    Panel,
    PanelCaption,
    Marker,
    PanelNumber, // the new step's number on its panel, beside the step
    Footer,
};

enum class SheetAlign { Left, Centre, Right };

struct SheetItem {
    SheetItemKind kind = SheetItemKind::Text;
    SheetRole role = SheetRole::Note;
    QRectF box;        // on the page, in twips
    int step = 0;      // the recipe row or panel it belongs to, from 1; 0 for none
    double colour = 0; // a colour value: the text's, the swatch's or the marker's
    // Text
    QString text;
    int fontSize = 0; // twips to the em
    bool bold = false;
    SheetAlign align = SheetAlign::Left; // within box, horizontally
    double baseline = 0;                 // y on the page
    // Board
    int steps = 0;
};

struct SheetPage {
    std::vector<SheetItem> items;
};

// What the user chooses about a sheet besides its file.
struct SheetOptions {
    bool whiteBoards = false; // a black design's boards drawn on white
};

struct SheetLayout {
    QSizeF page;                        // twips
    DesignData design;                  // as given, for the pictures to carry
    DesignData drawn;                   // as the boards draw it: on white when asked
    QString title;                      // its name as the sheet prints it
    std::vector<STEPREC> live;          // its live steps in order
    std::vector<StepExtras> liveExtras; // their materials and notes
    int shownSteps = 0;                 // rows in the recipe
    int panels = 0;                     // panels in the sequence, the first steps' (at most shownSteps)
    std::vector<SheetPage> pages;

    // The design holding only its first k live steps, as panel k shows it.
    DesignData firstSteps(int k) const;
};

// A4 portrait, in twips.
QSizeF a4PageTwips();

SheetLayout layoutSheet(const DesignData &design, const SheetOptions &options = SheetOptions(),
                        const QSizeF &pageTwips = a4PageTwips());

// The sheet's font at a size in twips to the em. Its size is in the units of
// whatever draws it, so a painter in page twips draws it at the size laid out.
QFont sheetFont(int sizeTwips, bool bold = false);
// The families an SVG names for it, in order of preference.
extern const char kSheetFontFamilies[];
