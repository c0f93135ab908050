/*
 * Turns a design's step records into the words of a recipe. Two filters using the same isLiveKind
 * test give the live steps and their extras, so equal positions in both lists belong to one step.
 * recipeRow takes such a pair and joins the element's word and settings, the colour as text, and
 * the tier's material and note; where no material is named, colourInWords finds a word from the
 * colour's hue, saturation and lightness.
 */
#include "core/sheet/SheetRecipe.h"

#include <QColor>
#include <cmath>

#include "core/elements/ElementTable.h"
#include "core/surface/TwipFigures.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }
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
    const Element *element = elementOf(kind);
    return element ? element->recipeName() : QString();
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
    // Qt gives hue in degrees and the other two from 0 to 255: R 140 G 70 B 20 has hue 25,
    // saturation 191 and lightness 80, so it gets past the black, white and grey tests and comes
    // out as 茶色.
    const int h = c.hslHue(), s = c.hslSaturation(), l = c.lightness();
    if (l < 28)
        return text8("黒");
    if (l > 235)
        return text8("白");
    // A pure grey has hue -1 in Qt, which the hue tests below would call red, so weak colours must
    // leave here.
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
    // A material of nothing but spaces counts as unnamed.
    row.material = row.materialNamed ? extras.material.trimmed() : colourInWords(row.colour);
    row.note = extras.note.trimmed();
    // The components the board paints, which a foreign file's words may not be.
    const QColor c = TwipFigures::toQColor(row.colour);
    row.colourText = QStringLiteral("R %1  G %2  B %3").arg(c.red()).arg(c.green()).arg(c.blue());
    if (const Element *element = elementOf(step.KIND))
        row.settings = element->recipeSettings(step);
    return row;
}
