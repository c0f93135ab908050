/*
 * Places a design's tying sheet on pages as text, board, swatch and marker items, all in twips.
 * layoutSheet picks the live steps, works out how many step panels the drawing budget allows, and
 * then has SheetBuilder fill the pages from the top down. The builder keeps a cursor, y_, and
 * starts a page when a block it checks would pass the bottom margin. Its calls have an order: head
 * on the fresh first page, then recipe and sequence, and footers last, because they print the
 * number of pages.
 */
#include "core/sheet/SheetLayout.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <algorithm>
#include <cmath>

#include "core/design/DesignRender.h"
#include "core/sheet/SheetRecipe.h"
#include "core/sheet/StepBounds.h"
#include "core/vector/SvgWriter.h"

// Names the fonts of sheetFont as a CSS list. Keep the two in step: lines are broken to widths
// measured with sheetFont, and a wider font would run past them.
const char kSheetFontFamilies[] = "IPAPGothic, 'IPA Pゴシック', IPAGothic, 'Noto Sans CJK JP', sans-serif";

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }

// Colours of the page's own figures.
constexpr double kInk = 0;                         // black
constexpr double kGrey = 0x59 * (1 + 256 + 65536); // #595959: secondary text
// Red is the lowest byte and green the next: 216 + 256 * 48 = 12504.
constexpr double kRed = 0xD8 + 256 * 0x30;         // #d83000: markers and notes

// Measures, in twips. Boards and their bands sit on whole tens of twips, so
// that a PNG page at 144 dpi (ten twips a pixel) draws each board on whole
// pixels, at a whole multiple of its size on screen.
constexpr double kMargin = 850;
// The footer is 280 high, so it ends 250 + 280 = 530 below the body, inside the 850 margin.
constexpr double kFooterDrop = 250;  // the footer's top below the body's bottom
constexpr double kFlyWidth = 9000;   // three times the board's 300 pixels
constexpr double kPanelWidth = 3000; // the board's 300 pixels
constexpr double kPanelGap = 500;
constexpr double kBand = 70;      // a marker band's thickness
constexpr double kBandGap = 40;   // between a band and its panel
constexpr double kBandRoom = 150; // room for the left band
constexpr double kMinBand = 80;   // a step smaller than this still gets a band this long

// Type sizes in twips, 20 to a point: 8, 9, 13 and 20 points.
constexpr int kSmall = 160, kText = 180, kHeading = 260, kTitle = 400;

// snap10 goes up to a ten and floor10 down: 843 gives 850 and 840. The small slack keeps a
// rounding error from moving a value that is already on a ten by a whole step.
double snap10(double v) { return std::ceil(v / 10 - 1e-9) * 10; }
double floor10(double v) { return std::floor(v / 10 + 1e-9) * 10; }

// The name on one line, without what no document can hold as text.
QString printable(const QString &text)
{
    // xmlText drops what cannot be held; the loop then turns tabs and line ends into blanks one
    // for one, so that the text stays on one line.
    QString out = SvgWriter::xmlText(text);
    for (QChar &c : out)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return out;
}

// Measures text with the fonts sheetFont gives. The widths hold only where the text is painted
// with the same size and weight.
class Measure {
public:
    double width(const QString &text, int size, bool bold) const
    {
        return QFontMetricsF(sheetFont(size, bold)).horizontalAdvance(text);
    }
    // The baseline of one line centred in a box of the height.
    double baseline(double top, double height, int size, bool bold) const
    {
        // With height 300, ascent 140 and descent 20, the spare 140 is halved and the baseline
        // falls at top + 70 + 140 = top + 210.
        const QFontMetricsF m(sheetFont(size, bold));
        return top + (height - (m.ascent() + m.descent())) / 2 + m.ascent();
    }
    QString elided(const QString &text, int size, bool bold, double width) const
    {
        return QFontMetricsF(sheetFont(size, bold)).elidedText(text, Qt::ElideRight, width);
    }
    // Lines of at most the width, breaking between characters (the text is
    // Japanese: no blanks to break at).
    QStringList wrapped(const QString &text, int size, double width) const
    {
        // Grows a line one character at a time and closes it when the next would not fit: if three
        // fit, "ABCDE" gives "ABC" and "DE". Measured in the regular weight only. Empty text gives
        // no lines at all, which callers count as no height.
        const QFontMetricsF m(sheetFont(size, false));
        QStringList lines;
        QString line;
        for (qsizetype i = 0; i < text.size(); ++i) {
            QString next = line + text.at(i);
            // Both halves of a surrogate pair are taken together; a break between them would leave
            // two broken characters.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size())
                next += text.at(++i);
            // The test for an empty line lets a character wider than the width stand on a line of
            // its own, instead of adding empty lines.
            if (!line.isEmpty() && m.horizontalAdvance(next) > width) {
                lines << line;
                // Keeps only the character that did not fit, to start the next line.
                next = next.mid(line.size());
            }
            line = next;
        }
        if (!line.isEmpty())
            lines << line;
        return lines;
    }
    // Phrases joined by "、" into lines of at most the width, a phrase
    // broken only when it alone is wider.
    QStringList phrased(const QStringList &phrases, int size, double width) const
    {
        const QString comma = text8("、");
        QStringList lines;
        QString line;
        for (int i = 0; i < phrases.size(); ++i) {
            // The comma belongs to the phrase before it and counts in its width, so a break
            // between two phrases leaves it at the line's end.
            const QString piece = phrases[i] + (i + 1 < phrases.size() ? comma : QString());
            if (!line.isEmpty() && this->width(line + piece, size, false) > width) {
                lines << line;
                line.clear();
            }
            if (line.isEmpty() && this->width(piece, size, false) > width) {
                // The broken phrase's last part stays open as the current line, so the next phrase
                // can follow on it if there is room.
                const QStringList broken = wrapped(piece, size, width);
                lines << broken.mid(0, broken.size() - 1);
                line = broken.isEmpty() ? QString() : broken.back();
                continue;
            }
            line += piece;
        }
        if (!line.isEmpty())
            lines << line;
        return lines;
    }
};

// Places the sheet's items page by page, from the top down.
class SheetBuilder {
public:
    // Reads the page size from the layout, so layout.page must be set first. The layout is kept by
    // reference and must outlive the builder.
    explicit SheetBuilder(SheetLayout &layout) : out_(layout)
    {
        const QSizeF page = layout.page;
        left_ = kMargin;
        // A4 gives 11905.5 - 1700 = 10205.5, cut to 10200. The floor of 1000 keeps the body's
        // width positive on a narrow page.
        width_ = std::max(1000.0, floor10(page.width() - 2 * kMargin));
        bottom_ = page.height() - kMargin;
        // Opens the first page, since add() puts items on the last page and needs one to exist.
        newPage();
    }

    // Has no check against the bottom, as it relies on being the first thing on a new page.
    void head(const QString &name, int liveCount)
    {
        line(SheetRole::Kicker, text8("タイイングシート"), kSmall, false, kGrey, 300);
        line(SheetRole::Title, measure_.elided(name, kTitle, true, width_), kTitle, true, kInk, 560);
        y_ += 160;
        // On A4 the board is the full 9000 wide and starts at 850 + (10200 - 9000) / 2 = 1450. Its
        // height follows the board's own proportions.
        const double w = std::min(kFlyWidth, width_);
        const double h = std::round(w * kBoardHeightTwips / kBoardWidthTwips);
        y_ = snap10(y_);
        SheetItem fly;
        fly.kind = SheetItemKind::Board;
        fly.role = SheetRole::FinishedFly;
        fly.box = QRectF(snap10(left_ + (width_ - w) / 2), y_, w, h);
        // Every live step is drawn here, even when the recipe and the panels stop earlier.
        fly.steps = liveCount;
        add(fly);
        y_ += h + 40;
        line(SheetRole::FlyCaption, text8("完成図（%1 手順）").arg(liveCount), kText, false, kGrey, 300,
             SheetAlign::Centre);
        y_ += 360;
    }

    // Needs shown to be no more than the number of live steps, since it indexes by it. The 1080
    // asked for first is the heading's 420, the column titles' 280 and a one-line row's 380, which
    // is 280 and 50 of padding on either side.
    void recipe(const SheetLayout &layout, int shown)
    {
        const std::vector<STEPREC> &live = layout.live;
        // The heading goes with its first row, on a page of its own if need be.
        if (y_ + 420 + 280 + 380 > bottom_)
            newPage();
        heading(text8("レシピ"));
        const DesignExtras &extras = layout.design.extras;
        tying(text8("フック"), extras.hook);
        tying(text8("スレッド"), extras.thread);
        tying(text8("メモ"), extras.notes);
        if (!live.empty())
            recipeColumns();
        if (live.empty()) {
            line(SheetRole::Note, text8("手順はありません。"), kText, false, kGrey, 320);
            return;
        }
        // Steps are numbered from 1 and stored from 0. The free function ::recipeRow makes the
        // row's words and the member places them; without the :: the member would hide it.
        for (int k = 1; k <= shown; ++k)
            recipeRow(::recipeRow(live[std::size_t(k - 1)], k, layout.liveExtras[std::size_t(k - 1)]));
        if (shown < int(live.size())) {
            y_ += 120;
            note(
                text8(
                    "手順が %1 あるため、レシピは最初の %2 手順までを載せています。完成図はすべての手順を描いています。")
                    .arg(live.size())
                    .arg(shown));
        }
    }

    // Sets the panels in rows under a heading and a legend. Needs an extent for each panel, in
    // step order.
    void sequence(const SheetLayout &layout, const std::vector<StepExtent> &extents)
    {
        if (layout.shownSteps == 0)
            return;
        const double panelW = std::min(kPanelWidth, floor10(width_ - kBandRoom));
        const double panelH = std::round(panelW * kBoardHeightTwips / kBoardWidthTwips);
        // One gap is added because the last column has none after it: on A4 (10200 - 150 + 500) /
        // 3500 = 3.01, so 3 columns.
        const int columns = std::max(1, int((width_ - kBandRoom + kPanelGap) / (panelW + kPanelGap)));
        const double cell = 300 + kBandGap + kBand + panelH + 300; // caption, band, board, gap
        y_ += 360;
        const QString legend = text8("各図は、その手順までを描いたボードです。その手順で加えた部分をそのまま描き、"
                                     "それより前の部分は薄くしています。図の上と左の帯と図の中の番号が、"
                                     "その手順で加えた部分の位置を示します。");
        // Wrapped before the page check, which needs the legend's height to keep the heading, the
        // legend and a first row together.
        const QStringList legendLines = measure_.wrapped(legend, kSmall, width_);
        if (y_ + 420 + legendLines.size() * 260 + cell > bottom_)
            newPage();
        heading(text8("手順図"));
        for (const QString &l : legendLines)
            line(SheetRole::Note, l, kSmall, false, kGrey, 260);
        if (layout.panels < layout.shownSteps) {
            y_ += 80;
            note(layout.panels == 0 ? text8("描く線が多すぎるため、手順図は載せていません。")
                                    : text8("描く線が多いため、手順図は最初の %1 手順までです。").arg(layout.panels));
        }
        y_ += 80;
        // One turn a row. The check is made again for each row, so it also covers the height of a
        // note put in above. A row taller than a page is still placed, since k moves on
        // regardless.
        for (int k = 1; k <= layout.panels; k += columns) {
            if (y_ + cell > bottom_) {
                newPage();
                heading(text8("手順図（続き）"));
                y_ += 80;
            }
            // Captions and notes can leave y_ off a ten. The 300 + 40 + 70 down to the board is
            // whole tens, so snapping here puts the board on one too.
            y_ = snap10(y_);
            for (int c = 0; c < columns && k + c <= layout.panels; ++c) {
                const int step = k + c;
                // On A4 the boards start at 1000, 4500 and 8000; the last ends at 11000, within
                // the body's right edge of 11050.
                const double x = snap10(left_ + kBandRoom + c * (panelW + kPanelGap));
                panel(step, elementName(layout.live[std::size_t(step - 1)].KIND), extents[std::size_t(step - 1)].box,
                      QRectF(x, y_ + 300 + kBandGap + kBand, panelW, panelH));
            }
            y_ += cell;
        }
    }

    // Every page's footer, once the number of pages is known.
    void footers(const QString &name)
    {
        // Must run after all other items are placed: a page opened later would have no footer and
        // the total would be short.
        const int n = int(out_.pages.size());
        for (int p = 0; p < n; ++p) {
            // The text can be filled in afterwards because the baseline depends on the box, size
            // and weight, not on the words.
            SheetItem f = text(SheetRole::Footer, QString(), kSmall, false, kGrey,
                               QRectF(left_, bottom_ + kFooterDrop, width_, 280), SheetAlign::Centre);
            const QString where = QStringLiteral("%1 / %2").arg(p + 1).arg(n);
            const QString sheet = text8("タイイングシート　") + where;
            // The name is cut to half the body's width, which leaves the other half for the
            // sheet's title and the page number.
            f.text = name.isEmpty() ? sheet : measure_.elided(name, kSmall, false, width_ / 2) + text8("　—　") + sheet;
            out_.pages[std::size_t(p)].items.push_back(f);
        }
    }

private:
    // Offsets from the body's left edge. A column ends where the next one starts, and the settings
    // run to the right edge: 10200 - 6060 = 4140 on A4. Moving one of them changes the wrapping of
    // its neighbour.
    struct Columns {
        double number = 0, numberEnd = 420;
        double element = 560, material = 1560, swatch = 3760, swatchSize = 220, colour = 4080, settings = 6060;
    } col_;

    void newPage()
    {
        out_.pages.emplace_back();
        y_ = kMargin;
    }
    // Goes to the last page only, so a block must call newPage before adding its first item, not
    // after.
    void add(SheetItem item) { out_.pages.back().items.push_back(std::move(item)); }

    SheetItem text(SheetRole role, const QString &t, int size, bool bold, double colour, const QRectF &box,
                   SheetAlign align = SheetAlign::Left) const
    {
        SheetItem item;
        item.kind = SheetItemKind::Text;
        item.role = role;
        item.box = box;
        item.text = t;
        item.fontSize = size;
        item.bold = bold;
        item.colour = colour;
        item.align = align;
        // Uses the same size and weight as the item, so a caller that changes either afterwards
        // must work the baseline out again.
        item.baseline = measure_.baseline(box.top(), box.height(), size, bold);
        return item;
    }
    // A line across the body, moving down by its height.
    void line(SheetRole role, const QString &t, int size, bool bold, double colour, double height,
              SheetAlign align = SheetAlign::Left)
    {
        // Does not look at the bottom; callers that may run low check before they call.
        add(text(role, t, size, bold, colour, QRectF(left_, y_, width_, height), align));
        y_ += height;
    }
    void heading(const QString &t) { line(SheetRole::Heading, t, kHeading, true, kInk, 420); }

    // A line of what the whole fly is tied with, wrapped under its caption.
    void tying(const QString &caption, const QString &value)
    {
        // A value of blanks alone counts as not given and takes no room.
        const QString given = value.trimmed();
        if (given.isEmpty())
            return;
        const double lineH = 280, at = 1100;
        QStringList lines;
        // Each paragraph is made printable after the split, since printable turns line ends into
        // blanks. An empty paragraph wraps to no lines, so blank lines in the value disappear.
        for (const QString &paragraph : given.split(QLatin1Char('\n')))
            lines << measure_.wrapped(printable(paragraph), kText, width_ - at);
        // Asks room for up to three lines at once, so that the caption is not left with a single
        // line at the foot of a page: ten lines need 840 free.
        if (y_ + lineH * std::min<qsizetype>(lines.size(), 3) > bottom_)
            newPage();
        // Adds the caption without moving y_, so the first line of the value stands beside it.
        add(text(SheetRole::RecipeTying, caption, kText, true, kInk, QRectF(left_, y_, at, lineH)));
        for (const QString &l : lines) {
            // Longer values run on over the pages, without the caption again.
            if (y_ + lineH > bottom_)
                newPage();
            add(text(SheetRole::RecipeTying, l, kText, false, kInk, QRectF(left_ + at, y_, width_ - at, lineH)));
            y_ += lineH;
        }
        y_ += 60;
    }

    void recipeHeading(bool continued)
    {
        heading(continued ? text8("レシピ（続き）") : text8("レシピ"));
        recipeColumns();
    }

    void recipeColumns()
    {
        const double h = 280;
        // Each title spans from its column to the end given; the colour title covers both the
        // swatch and the words beside it.
        const auto column = [&](double x, double end, const char *t, SheetAlign align = SheetAlign::Left) {
            add(text(SheetRole::ColumnHeader, text8(t), kSmall, false, kGrey, QRectF(left_ + x, y_, end - x, h),
                     align));
        };
        column(col_.number, col_.numberEnd, "番号", SheetAlign::Right);
        column(col_.element, col_.material, "部位");
        column(col_.material, col_.swatch, "素材");
        column(col_.swatch, col_.settings, "色");
        column(col_.settings, width_, "設定");
        y_ += h;
    }

    // Places one step as a block that is not split: it measures all the cells first, then moves to
    // a new page with the headings repeated if the whole does not fit.
    void recipeRow(const RecipeRow &row)
    {
        const double lineH = 280, pad = 50;
        const QStringList lines = measure_.phrased(row.settings, kText, width_ - col_.settings);
        // The 80 taken off keeps the material clear of the swatch: 3760 - 1560 - 80 = 2120.
        const QStringList material = measure_.wrapped(printable(row.material), kText, col_.swatch - col_.material - 80);
        const QStringList note = measure_.wrapped(printable(row.note), kSmall, width_ - col_.element);
        // At least one line, for the number and the element, when the settings and material are
        // both empty.
        const qsizetype cells = std::max<qsizetype>({1, lines.size(), material.size()});
        // Three lines of settings, one of material and two of note give 3 * 280 + 2 * 260 + 100 =
        // 1460.
        const double h = cells * lineH + note.size() * 260 + 2 * pad;
        if (y_ + h > bottom_) {
            newPage();
            recipeHeading(true);
        }
        const double top = y_ + pad;
        // Tags each item with its step and sets the element in bold. lineNo counts lines down from
        // the row's top.
        const auto cell = [&](SheetRole role, double x, double end, const QString &t, SheetAlign align, int lineNo = 0,
                              double colour = kInk) {
            SheetItem item = text(role, t, kText, role == SheetRole::RecipeElement, colour,
                                  QRectF(left_ + x, top + lineNo * lineH, end - x, lineH), align);
            item.step = row.number;
            add(item);
        };
        cell(SheetRole::RecipeNumber, col_.number, col_.numberEnd, QString::number(row.number), SheetAlign::Right);
        cell(SheetRole::RecipeElement, col_.element, col_.material, row.element, SheetAlign::Left);
        // A colour in words is the program's, not the tier's: in grey.
        for (int i = 0; i < material.size(); ++i)
            cell(SheetRole::RecipeMaterial, col_.material, col_.swatch, material[i], SheetAlign::Left, i,
                 row.materialNamed ? kInk : kGrey);
        SheetItem swatch;
        swatch.kind = SheetItemKind::Swatch;
        swatch.role = SheetRole::RecipeSwatch;
        swatch.step = row.number;
        swatch.colour = row.colour;
        // Centred on the row's first line, (280 - 220) / 2 = 30 below its top.
        swatch.box = QRectF(left_ + col_.swatch, top + (lineH - col_.swatchSize) / 2, col_.swatchSize, col_.swatchSize);
        add(swatch);
        cell(SheetRole::RecipeColour, col_.colour, col_.settings, row.colourText, SheetAlign::Left);
        for (int i = 0; i < lines.size(); ++i)
            cell(SheetRole::RecipeSettings, col_.settings, width_, lines[i], SheetAlign::Left, i);
        for (int i = 0; i < note.size(); ++i) {
            // The note starts below the tallest cell and under the element column, leaving the
            // number's column free.
            SheetItem item = text(
                SheetRole::RecipeNote, note[i], kSmall, false, kGrey,
                QRectF(left_ + col_.element, top + cells * lineH + i * 260, width_ - col_.element, 260));
            item.step = row.number;
            add(item);
        }
        y_ += h;
    }

    void note(const QString &t)
    {
        // Wrapped first so that the whole note moves to a new page together.
        const QStringList lines = measure_.wrapped(t, kText, width_);
        if (y_ + lines.size() * 280 > bottom_)
            newPage();
        for (const QString &l : lines)
            line(SheetRole::Note, l, kText, false, kRed, 280);
    }

    // Draws one step's panel. box is the board alone, and the caption and bands lie outside it, in
    // room the caller must leave above and to the left. where is the step's extent in the board's
    // own twips, not the page's.
    void panel(int step, const QString &element, const QRectF &where, const QRectF &box)
    {
        SheetItem caption = text(SheetRole::PanelCaption, QStringLiteral("%1  ").arg(step) + element, kText, true, kInk,
                                 QRectF(box.left(), box.top() - kBand - kBandGap - 300, box.width(), 300));
        caption.step = step;
        add(caption);
        SheetItem board;
        board.kind = SheetItemKind::Board;
        board.role = SheetRole::Panel;
        board.box = box;
        board.step = step;
        // The board shows the steps up to and including this one, and step marks which of them is
        // new.
        board.steps = step;
        add(board);
        // A step with no extent to show keeps its caption and board but gets no bands or number.
        if (where.isEmpty())
            return;
        // The step's extent along the board's top and left edges, at least a
        // short band long, kept beside the board.
        const double scale = box.width() / kBoardWidthTwips;
        // Widens a short span about its middle, then keeps it within the edge: 100 to 120 becomes
        // 70 to 150, and -20 to 10 on an edge from 0 to 3000 becomes 0 to 80. The two clamps have
        // different limits so that a band pressed against either end still keeps its 80.
        const auto span = [](double from, double to, double lo, double hi) {
            if (to - from < kMinBand) {
                const double mid = (from + to) / 2;
                from = mid - kMinBand / 2;
                to = mid + kMinBand / 2;
            }
            from = std::clamp(from, lo, hi - kMinBand);
            to = std::clamp(to, lo + kMinBand, hi);
            return std::make_pair(from, to);
        };
        const auto [x1, x2] = span(box.left() + where.left() * scale, box.left() + where.right() * scale, box.left(),
                                   box.right());
        const auto [y1, y2] = span(box.top() + where.top() * scale, box.top() + where.bottom() * scale, box.top(),
                                   box.bottom());
        SheetItem band;
        band.kind = SheetItemKind::Marker;
        band.role = SheetRole::Marker;
        band.step = step;
        band.colour = kRed;
        band.box = QRectF(QPointF(x1, box.top() - kBandGap - kBand), QPointF(x2, box.top() - kBandGap));
        add(band);
        // The same item serves for the left band, as add() took its own copy. The band reaches 40
        // + 70 = 110 out from the board, inside the 150 of kBandRoom.
        band.box = QRectF(QPointF(box.left() - kBandGap - kBand, y1), QPointF(box.left() - kBandGap, y2));
        add(band);
        // The number just past the step's top right corner, kept on the board.
        const QString number = QString::number(step);
        const double w = measure_.width(number, kSmall, true) + 20, h = 220;
        const double nx = std::clamp(box.left() + where.right() * scale + 20, box.left() + 20, box.right() - w - 20);
        // Sits just above the step. One that touches the board's top would put it 220 higher, so
        // it is brought down to 20 below the edge.
        const double ny = std::clamp(box.top() + where.top() * scale - h, box.top() + 20, box.bottom() - h - 20);
        SheetItem mark = text(SheetRole::PanelNumber, number, kSmall, true, kRed, QRectF(nx, ny, w, h),
                              SheetAlign::Centre);
        mark.step = step;
        add(mark);
    }

    SheetLayout &out_;
    Measure measure_;
    // The body's left edge, width and bottom stay fixed after construction; y_ is the top of the
    // next free space on the last page.
    double left_ = 0, width_ = 0, bottom_ = 0, y_ = 0;
};
} // namespace

QFont sheetFont(int sizeTwips, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    // The size in twips is given as pixels, so that measured widths come out in twips.
    // setPixelSize needs a size above 0.
    f.setPixelSize(std::max(1, sizeTwips));
    f.setBold(bold);
    // Advances that scale with the size, so that what was measured fits on
    // every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning a character's advance does not depend on its neighbours.
    f.setKerning(false);
    return f;
}

QSizeF a4PageTwips()
{
    // 1440 twips to an inch of 25.4 mm: 210 by 297 mm gives about 11905.5 by 16837.8.
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return mm * (1440.0 / 25.4);
}

// A design of the first k live steps, with k held between 0 and their number. The background comes
// from drawn, so a change made for the boards carries over. The extras are not copied.
DesignData SheetLayout::firstSteps(int k) const
{
    DesignData d;
    d.name = design.name;
    d.nameBytes = design.nameBytes;
    d.background = drawn.background;
    const std::size_t n = std::size_t(std::clamp(k, 0, int(live.size())));
    d.steps.assign(live.begin(), live.begin() + std::ptrdiff_t(n));
    return d;
}

SheetLayout layoutSheet(const DesignData &design, const SheetOptions &options, const QSizeF &pageTwips)
{
    SheetLayout layout;
    layout.page = pageTwips;
    layout.design = design;
    layout.drawn = design;
    // Changes only the copy the boards are drawn from; layout.design keeps its own background.
    if (options.whiteBoards)
        layout.drawn.background = 0;
    layout.live = liveSteps(design.steps);
    layout.liveExtras = liveStepExtras(design);
    layout.shownSteps = std::min<int>(int(layout.live.size()), kSheetStepLimit);
    // Panels while their figures, each board's and its steps', stay within the budget.
    const DesignExtents extents = designExtents(layout.firstSteps(layout.shownSteps));
    // Each panel draws the earlier steps again, so the cost adds up faster than the steps. With a
    // board of 10 figures and steps of 5, the panels cost 15, 20 and 25, in all 15, 35 and 60; a
    // budget of 50 would stop after two.
    long steps = 0, work = 0;
    while (layout.panels < layout.shownSteps) {
        steps += extents.steps[std::size_t(layout.panels)].figures;
        work += extents.boardFigures + steps;
        if (work > kSheetPanelFigures)
            break;
        ++layout.panels;
    }
    // Only the printed title is flattened to one line; the design keeps its name as given.
    layout.title = printable(design.name);
    const QString &name = layout.title;
    // The panel count and the shown steps must be settled by now, since the builder reads them
    // while it places the items.
    SheetBuilder build(layout);
    build.head(name, int(layout.live.size()));
    build.recipe(layout, layout.shownSteps);
    build.sequence(layout, extents.steps);
    build.footers(name);
    return layout;
}
