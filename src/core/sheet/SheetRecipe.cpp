#include "core/sheet/SheetRecipe.h"

#include <QColor>

#include "core/elements/ElementTable.h"
#include "core/surface/TwipFigures.h"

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

RecipeRow recipeRow(const STEPREC &step, int number)
{
    RecipeRow row;
    row.number = number;
    row.element = elementName(step.KIND);
    row.colour = rgbColour(step.RED, step.GREEN, step.BLUE);
    // The components the board paints, which a foreign file's words may not be.
    const QColor c = TwipFigures::toQColor(row.colour);
    row.colourText = QStringLiteral("R %1  G %2  B %3").arg(c.red()).arg(c.green()).arg(c.blue());
    if (const Element *element = elementOf(step.KIND))
        row.settings = element->recipeSettings(step);
    return row;
}
