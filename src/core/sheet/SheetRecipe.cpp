#include "core/sheet/SheetRecipe.h"

#include <QColor>
#include <cmath>

#include "core/steps/StepRecords.h"
#include "core/surface/TwipFigures.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }

QString pixels(int value) { return QString::number(value) + text8(" ピクセル"); }

// A tail's measure in pixels, and as a part of the hook's shank (12 grid
// units of 10 pixels), the measure a tier ties by.
QString shankParts(int value)
{
    const double parts = std::round(value / kShankPixels * 100) / 100;
    return pixels(value) + text8("（ｼｬﾝｸ長の %1 倍）").arg(QString::number(parts));
}
} // namespace

std::vector<STEPREC> liveSteps(const std::vector<STEPREC> &steps)
{
    std::vector<STEPREC> live;
    for (const STEPREC &s : steps)
        if (isLiveKind(s.KIND))
            live.push_back(s);
    return live;
}

QString elementName(int16_t kind)
{
    switch (kind) {
    case StepKinds::Hackle:
        return text8("ハックル");
    case StepKinds::Body:
        return text8("ボディー");
    case StepKinds::Tail:
        return text8("テール");
    default:
        return QString();
    }
}

QString bodyShapeName(int16_t shape)
{
    // The dialog shows pictures only; these say what each picture is.
    switch (shape) {
    case BodyShapes::Oval:
        return text8("楕円");
    case BodyShapes::FlatRight:
        return text8("楕円の左半分（右側が平ら）");
    case BodyShapes::FlatLeft:
        return text8("楕円の右半分（左側が平ら）");
    case BodyShapes::Box:
        return text8("長方形");
    default:
        return text8("形状番号 %1（描かれません）").arg(shape);
    }
}

QString tailStyleName(int16_t style)
{
    switch (style) {
    case TailStyles::StraightLeft:
        return text8("直線・左向き");
    case TailStyles::CurvedLeft:
        return text8("曲線・左向き");
    case TailStyles::StraightRight:
        return text8("直線・右向き");
    case TailStyles::CurvedRight:
        return text8("曲線・右向き");
    default:
        return text8("スタイル番号 %1（描かれません）").arg(style);
    }
}

std::vector<StepExtras> liveStepExtras(const DesignData &design)
{
    std::vector<StepExtras> live;
    for (std::size_t i = 0; i < design.steps.size(); ++i)
        if (isLiveKind(design.steps[i].KIND))
            live.push_back(design.extras.step(i));
    return live;
}

QString colourInWords(double colour)
{
    const QColor c = TwipFigures::toQColor(colour);
    const int h = c.hslHue(), s = c.hslSaturation(), l = c.lightness();
    if (l < 28)
        return text8("黒");
    if (l > 235)
        return text8("白");
    if (s < 40 || (s < 70 && (l < 50 || l > 215)))
        return l < 96 ? text8("暗い灰色") : l > 176 ? text8("明るい灰色") : text8("灰色");
    // Browns are dark oranges and yellows: the tier's commonest colours.
    if (h >= 15 && h < 50 && l < 120)
        return l < 60 ? text8("こげ茶色") : text8("茶色");
    QString name;
    if (h < 12 || h >= 340)
        name = text8("赤");
    else if (h < 40)
        name = text8("橙色");
    else if (h < 65)
        name = text8("黄色");
    else if (h < 90)
        name = text8("黄緑");
    else if (h < 160)
        name = text8("緑");
    else if (h < 195)
        name = text8("青緑");
    else if (h < 250)
        name = text8("青");
    else if (h < 290)
        name = text8("紫");
    else
        name = text8("赤紫");
    if (l < 80)
        return text8("暗い") + name;
    if (l > 180)
        return text8("明るい") + name;
    return name;
}

RecipeRow recipeRow(const STEPREC &step, int number, const StepExtras &extras)
{
    RecipeRow row;
    row.number = number;
    row.element = elementName(step.KIND);
    row.colour = rgbColour(step.RED, step.GREEN, step.BLUE);
    row.materialNamed = !extras.material.trimmed().isEmpty();
    row.material = row.materialNamed ? extras.material.trimmed() : colourInWords(row.colour);
    row.note = extras.note.trimmed();
    // The components the board paints, which a foreign file's words may not be.
    const QColor c = TwipFigures::toQColor(row.colour);
    row.colourText = QStringLiteral("R %1  G %2  B %3").arg(c.red()).arg(c.green()).arg(c.blue());
    // The words as the renderers take them, in the order the dialogs show them.
    switch (step.KIND) {
    case StepKinds::Hackle: {
        const HackleStep h = hackleOf(step);
        row.settings << text8("角度 %1 度").arg(double(h.angle)) << text8("間隔 ") + pixels(h.pitch);
        break;
    }
    case StepKinds::Body:
        row.settings << text8("形状 ") + bodyShapeName(bodyOf(step).shape);
        break;
    case StepKinds::Tail: {
        const TailStep t = tailOf(step);
        row.settings << text8("スタイル ") + tailStyleName(t.style) << text8("本数 %1").arg(t.count)
                     << text8("長さ ") + shankParts(int(t.length)) << text8("上の広がり ") + shankParts(int(t.upper))
                     << text8("下の広がり ") + shankParts(int(t.lower));
        break;
    }
    default:
        break;
    }
    return row;
}
