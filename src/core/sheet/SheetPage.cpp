/*
 * Writes a tying sheet as one HTML page whose style, script, pictures and step data all sit inside
 * it. The page runs from the carried design through the finished fly as an embedded PNG and the
 * recipe table to the sequence. The sequence is a single SVG board holding every live step, beside
 * a JSON list of captions and number positions; the script shows step k by hiding the later groups
 * and moving one veil, so no panel is drawn per step. Plain markup and the SVG writers share one
 * device, so each SVG is flushed before more markup follows. A failed write is remembered to the
 * end, while a stopped or failed drawing ends the page early.
 */
#include "core/sheet/SheetPage.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "core/sheet/SheetRecipe.h"
#include "core/sheet/SheetSvg.h"
#include "core/sheet/StepBounds.h"
#include "core/surface/TwipFigures.h"
#include "core/vector/SvgSurface.h"
#include "core/vector/SvgWriter.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }
// Escapes &, <, > and double quotes, so a name or note can't open a tag or close a double-quoted
// attribute. Single quotes pass unchanged, so don't use the result inside a single-quoted
// attribute.
QString html(const QString &text) { return SvgWriter::xmlText(text).toHtmlEscaped(); }

// The page's own look: one column as wide as a phone's screen or a little
// wider, the pictures scaled to it.
const char kStyle[] = R"(
body{margin:0 auto;max-width:40rem;padding:0.75rem;overflow-wrap:anywhere;font-family:IPAPGothic,'IPA Pゴシック',IPAGothic,'Noto Sans CJK JP',sans-serif;color:#000;background:#fff;line-height:1.5}
.carrier{display:none}
.kicker{color:#595959;font-size:0.85rem;margin:0}
h1{font-size:1.5rem;margin:0 0 0.5rem;overflow-wrap:anywhere}
h2{font-size:1.2rem;margin:1.5rem 0 0.5rem}
figure{margin:0}
figcaption{color:#595959;text-align:center;font-size:0.9rem}
img,svg.board{display:block;width:100%;height:auto;border:1px solid #8c8c8c;box-sizing:border-box}
.recipe{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-size:0.9rem}
th{color:#595959;font-weight:normal;text-align:left}
th,td{padding:0.25rem 0.4rem;vertical-align:top;border-bottom:1px solid #e0e0e0}
td.number{text-align:right}
td.what{min-width:8.5em}
td.what small{white-space:nowrap}
.worded{color:#595959}
tr.step-note td{color:#595959;font-size:0.85rem;border-top:0;padding-top:0}
dl.tying{display:grid;grid-template-columns:auto 1fr;gap:0.2rem 0.8rem;margin:0 0 0.5rem}
dl.tying dt{font-weight:bold}
dl.tying dd{margin:0}
.swatch{display:inline-block;width:1em;height:1em;border:1px solid #8c8c8c;vertical-align:middle;margin-right:0.3em}
.note{color:#d83000}
.legend{color:#595959;font-size:0.85rem}
nav{display:flex;align-items:center;gap:0.5rem;margin:0.5rem 0}
nav input{flex:1;min-width:0}
nav button{font-size:1rem;padding:0.4rem 0.8rem}
#caption{font-weight:bold;margin:0.25rem 0}
)";

// Shows one step at a time: the steps after it hidden, the veil just before
// it, its number beside it; the address keeps "#step=k" so that it can be
// shared and opened again.
const char kScript[] = R"(
(function () {
  'use strict';
  var board = document.getElementById('board');
  if (!board) return;
  var steps = board.querySelectorAll('g.step');
  var veil = board.querySelector('rect.veil');
  var number = document.getElementById('number');
  var data = JSON.parse(document.getElementById('steps').textContent);
  var slider = document.getElementById('slider');
  var prev = document.getElementById('prev'), next = document.getElementById('next');
  var where = document.getElementById('where'), caption = document.getElementById('caption');
  var n = steps.length, shown = 0;
  function fromAddress() {
    var m = /(?:^#|&)step=(\d+)/.exec(location.hash);
    return m ? parseInt(m[1], 10) : 1;
  }
  function show(k) {
    k = Math.max(1, Math.min(n, Math.round(k) || 1));
    for (var i = 0; i < n; ++i) steps[i].style.display = i < k ? '' : 'none';
    steps[k - 1].parentNode.insertBefore(veil, steps[k - 1]);
    var d = data[k - 1];
    number.style.display = d[1] === null ? 'none' : '';
    if (d[1] !== null) {
      number.setAttribute('x', d[1]);
      number.setAttribute('y', d[2]);
    }
    number.textContent = String(k);
    slider.value = String(k);
    where.textContent = k + ' / ' + n;
    caption.textContent = d[0];
    prev.disabled = k <= 1;
    next.disabled = k >= n;
    shown = k;
    document.body.setAttribute('data-step', String(k));
    if (fromAddress() !== k || !/step=/.test(location.hash)) {
      try { history.replaceState(null, '', '#step=' + k); } catch (e) { location.replace('#step=' + k); }
    }
  }
  prev.addEventListener('click', function () { show(shown - 1); });
  next.addEventListener('click', function () { show(shown + 1); });
  slider.addEventListener('input', function () { show(parseInt(slider.value, 10)); });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    if (e.target === slider) return; // the slider moves itself, and tells
    if (e.key === 'ArrowLeft' || e.key === 'ArrowUp') { show(shown - 1); e.preventDefault(); }
    else if (e.key === 'ArrowRight' || e.key === 'ArrowDown') { show(shown + 1); e.preventDefault(); }
    else if (e.key === 'Home') { show(1); e.preventDefault(); }
    else if (e.key === 'End') { show(n); e.preventDefault(); }
  });
  window.addEventListener('hashchange', function () { show(fromAddress()); });
  show(fromAddress());
})();
)";

// Keeps references to the device and the layout, so both must outlive it. One object writes one
// page: the failure flag is never reset.
class Page {
public:
    Page(QIODevice &device, const SheetLayout &layout, WorkProgress *work)
        : device_(device), layout_(layout), work_(work)
    {
    }

    // False means a drawing failed, the work was stopped or a write failed; what was written until
    // then stays in the device. The order matters, as the script at the end of sequence() looks up
    // elements written before it.
    bool write()
    {
        // An unnamed design gets the sheet's kicker alone as its title, without a dangling dash.
        const QString title = layout_.title.isEmpty() ? text8("タイイングシート")
                                                      : layout_.title + text8(" — タイイングシート");
        put("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"generator\" content=\"Quobrint\">\n<title>"
            + html(title) + "</title>\n<style>" + QString::fromUtf8(kStyle) + "</style>\n</head>\n<body>\n");
        carrier();
        put("<p class=\"kicker\">" + text8("タイイングシート") + "</p>\n<h1>" + html(layout_.title) + "</h1>\n");
        if (!finishedFly() || stopped())
            return false;
        recipe();
        if (!sequence() || stopped())
            return false;
        put("</body>\n</html>\n");
        return !failed_;
    }

private:
    // Without a WorkProgress the page can't be stopped.
    bool stopped() const { return work_ && work_->stopped(); }
    void put(const QString &text)
    {
        // The length is compared in UTF-8 bytes, not characters, and a short write counts as a
        // failure. After the first failure nothing more is written here, so callers needn't check
        // each call.
        const QByteArray bytes = text.toUtf8();
        if (!failed_ && device_.write(bytes) != bytes.size())
            failed_ = true;
    }

    // The design alone, first, where a reader finds it without the rest.
    void carrier()
    {
        SvgWriter svg(device_);
        svg.start("svg");
        svg.attribute("xmlns", "http://www.w3.org/2000/svg");
        svg.attribute("class", "carrier");
        svg.attribute("width", "0");
        svg.attribute("height", "0");
        svg.attribute("aria-hidden", "true");
        // Carries the design as given, not layout_.drawn, so asking for white boards doesn't
        // change the design a reader gets back.
        carryDesign(svg, carriedDesignBytes(layout_.design));
        svg.end();
        // The flush stands first so that it runs even when failed_ is already set; the other way
        // round, || would skip it.
        failed_ = !svg.flush() || failed_;
        put("\n");
    }

    bool finishedFly()
    {
        PictureOptions options;
        options.scale = 2;
        const QImage fly = designImage(layout_.drawn, options, work_);
        // A null image abandons the whole page, since write() returns at once.
        if (fly.isNull())
            return false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        fly.save(&buffer, "PNG");
        // The two arg() calls bind to the last literal alone, not to the joined string, so the
        // base64 text is never searched for place markers.
        put(QStringLiteral("<figure>\n<img id=\"fly\" src=\"data:image/png;base64,")
            + QString::fromLatin1(png.toBase64())
            + QStringLiteral("\" width=\"%1\" height=\"%2\" alt=\"").arg(fly.width()).arg(fly.height())
            + text8("完成図") + "\">\n<figcaption>" + text8("完成図（%1 手順）").arg(layout_.live.size())
            + "</figcaption>\n</figure>\n");
        return true;
    }

    // Lists every live step, not just layout_.shownSteps, so the sheet's step limit doesn't
    // shorten this table.
    void recipe()
    {
        put("<h2>" + text8("レシピ") + "</h2>\n");
        const DesignExtras &extras = layout_.design.extras;
        QString tying;
        // Adds nothing for a blank value. The value is escaped before its line ends become <br>;
        // in the other order the tags themselves would be escaped and show as text.
        const auto line = [&tying](const QString &caption, const QString &value) {
            if (!value.trimmed().isEmpty())
                tying += "<dt>" + caption + "</dt><dd>" + html(value.trimmed()).replace(QLatin1Char('\n'), "<br>")
                         + "</dd>\n";
        };
        line(text8("フック"), extras.hook);
        line(text8("スレッド"), extras.thread);
        line(text8("メモ"), extras.notes);
        if (!tying.isEmpty())
            put("<dl class=\"tying\">\n" + tying + "</dl>\n");
        // The hook, thread and notes are already out by now, so a design without steps still shows
        // them. sequence() then writes nothing for it either.
        if (layout_.live.empty()) {
            put("<p class=\"note\">" + text8("手順はありません。") + "</p>\n");
            return;
        }
        put("<div class=\"recipe\">\n<table>\n<thead><tr><th>" + text8("番号") + "</th><th>" + text8("部位・素材・色")
            + "</th><th>" + text8("設定") + "</th></tr></thead>\n<tbody>\n");
        // live and liveExtras are read by the same index, so they must be equally long and in the
        // same order.
        for (std::size_t i = 0; i < layout_.live.size(); ++i) {
            const RecipeRow row = recipeRow(layout_.live[i], int(i) + 1, layout_.liveExtras[i]);
            // A colour in words is the program's, not the tier's.
            const QString material = row.materialNamed ? html(row.material)
                                                       : "<span class=\"worded\">" + html(row.material) + "</span>";
            // One arg() fills both %1 marks: row 3 gets the id "row-3" and shows 3. It is applied
            // before the joining, so a % in the tier's own text stays as typed.
            put(QStringLiteral("<tr id=\"row-%1\"><td class=\"number\">%1</td><td class=\"what\"><b>").arg(row.number)
                + html(row.element) + "</b><br>" + material + "<br><span class=\"swatch\" style=\"background:"
                + SvgSurface::colourText(row.colour) + "\">&nbsp;</span><small>" + html(row.colourText)
                + "</small></td><td>" + html(row.settings.join(text8("、"))) + "</td></tr>\n");
            // The empty first cell and the span of two match the table's three columns; change
            // them together with the header.
            if (!row.note.isEmpty())
                put(QStringLiteral("<tr class=\"step-note\"><td></td><td colspan=\"2\">") + html(row.note)
                    + "</td></tr>\n");
        }
        put("</tbody>\n</table>\n</div>\n");
    }

    // False only when the board's drawing didn't complete. Failed writes go to failed_ instead,
    // which write() checks last.
    bool sequence()
    {
        const int n = int(layout_.live.size());
        // With no steps there is no slider, board or script, and the page still counts as
        // complete.
        if (n == 0)
            return true;
        // The script finds these controls by id, so an id renamed here must be renamed in kScript
        // too.
        put("<h2>" + text8("手順図") + "</h2>\n<p class=\"legend\">"
            + text8("その手順で加えた部分をそのまま描き、それより前の部分は薄くしています。"
                    "赤い番号が、その手順で加えた部分の位置を示します。")
            + "</p>\n<nav><button id=\"prev\" type=\"button\">" + text8("◀ 前へ") + "</button>"
            + "<input id=\"slider\" type=\"range\" min=\"1\" max=\"" + QString::number(n)
            + "\" value=\"1\" step=\"1\" aria-label=\"" + text8("手順") + "\">" + "<button id=\"next\" type=\"button\">"
            + text8("次へ ▶") + "</button><output id=\"where\">1 / " + QString::number(n)
            + "</output></nav>\n<p id=\"caption\"></p>\n");
        // The number beside each step, as on the sheet: past its top right
        // corner, kept on the board.
        const DesignExtents extents = designExtents(layout_.firstSteps(n));
        // Each entry is [caption, x, y], and the script reads entry k - 1 for step k. The entries
        // must therefore match the board's step groups in number and order.
        QString data = QStringLiteral("[");
        for (int k = 1; k <= n; ++k) {
            const QRectF box = extents.steps[std::size_t(k - 1)].box;
            QString name = QStringLiteral("%1  ").arg(k) + elementName(layout_.live[std::size_t(k - 1)].KIND);
            const QString material = layout_.liveExtras[std::size_t(k - 1)].material.trimmed();
            if (!material.isEmpty())
                name += text8(" — ") + material;
            // JSON inside a script: no quote, backslash, line end or markup
            // of the tier's may close either.
            name = SvgWriter::xmlText(name);
            // Backslashes are doubled first, or those added before the quotes would be doubled
            // too: a"b\c becomes a\"b\\c.
            name.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
            name.replace(QLatin1Char('<'), QStringLiteral("\\u003c")).replace(QLatin1Char('\n'), QLatin1Char(' '));
            name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
            // A step with an empty box has no place to mark, and on null the script hides the
            // number.
            QString at = QStringLiteral("null,null");
            if (!box.isEmpty()) {
                // x is the number's left edge and y its baseline, so the limits leave room for
                // digits 220 high. On a 4500 by 3000 board, a box with right 4400 and top 100
                // gives 4430 and 70, which are clamped to 4140 and 260.
                const double x = std::clamp(box.right() + 30, 60.0, kBoardWidthTwips - 360);
                const double y = std::clamp(box.top() - 30, 260.0, kBoardHeightTwips - 60);
                at = SvgWriter::numberText(x) + QLatin1Char(',') + SvgWriter::numberText(y);
            }
            data += (k > 1 ? QStringLiteral(",\n[\"") : QStringLiteral("\n[\"")) + name + QStringLiteral("\",") + at
                    + QLatin1Char(']');
        }
        put("<script type=\"application/json\" id=\"steps\">" + data + "\n]</script>\n");

        SvgWriter svg(device_);
        svg.start("svg");
        svg.attribute("xmlns", "http://www.w3.org/2000/svg");
        svg.attribute("id", "board");
        svg.attribute("class", "board");
        svg.attribute("viewBox", "0 0 4500 3000");
        svg.attribute("width", "600");
        svg.attribute("height", "400");
        svg.attribute("role", "img");
        svg.attribute("aria-label", text8("手順図"));
        // Cuts off what reaches past the board's edge. The number is written inside the same
        // group, so it is clipped as well.
        svg.start("clipPath");
        svg.attribute("id", "inside");
        svg.start("rect");
        svg.attribute("width", "4500");
        svg.attribute("height", "3000");
        svg.end();
        svg.end();
        svg.start("g");
        svg.attribute("clip-path", "url(#inside)");
        {
            SvgSurface board(svg, kBoardWidthTwips, kBoardHeightTwips);
            // Draws all live steps in one pass. The result is kept rather than returned at once,
            // so that finish() runs on the surface even after a stop.
            const bool drawn = renderDesign(board, layout_.firstSteps(n), true, work_);
            // The script needs this one veil on the board: it moves it to just before step k's
            // group, so the earlier steps lie under it and look faded while step k is painted over
            // it.
            board.insert([this](SvgWriter &w) { writeSheetVeil(w, layout_.drawn); });
            board.finish();
            if (!drawn)
                return false;
        }
        // The text and place here are only a start; the script's first show() sets both.
        svg.start("text");
        svg.attribute("id", "number");
        svg.attribute("x", "0");
        svg.attribute("y", "0");
        svg.attribute("font-size", "220");
        svg.attribute("font-weight", "bold");
        svg.attribute("fill", "#d83000");
        // The outline takes the background as drawn, so a black design put on white boards gets a
        // white one. Painting the stroke first keeps its width from eating into the digits.
        svg.attribute("stroke", layout_.drawn.background == 1 ? "#000000" : "#ffffff");
        svg.attribute("stroke-width", "40");
        svg.attribute("paint-order", "stroke");
        svg.text(QStringLiteral("1"));
        svg.end();
        svg.end(); // g
        svg.end(); // svg
        failed_ = !svg.flush() || failed_;
        // Runs as soon as it is parsed, so it must follow the controls, the step data and the
        // board it looks up.
        put("\n<script>" + QString::fromUtf8(kScript) + "</script>\n");
        return true;
    }

    QIODevice &device_;
    const SheetLayout &layout_;
    WorkProgress *work_;
    // Set by put() and by both SVG flushes, and never cleared.
    bool failed_ = false;
};
} // namespace

// Mirrors the two drawings that are given the WorkProgress; a drawing added to the page needs its
// share here too. As the sequence is drawn once, it doesn't grow with the square of the steps.
long sheetPageWork(const SheetLayout &layout)
{
    // The finished fly, then every live step once in the sequence.
    return drawingWork(layout.drawn) + drawingWork(layout.firstSteps(int(layout.live.size())));
}

bool writeSheetPage(QIODevice &device, const SheetLayout &layout, WorkProgress *work)
{
    return Page(device, layout, work).write();
}
