/*
 * Finds the design window the user is in and gathers what it shows into one DesignData value,
 * taking the name and background from its controls and the steps from its slot in STEPTABLE.
 */
#include "ui/design/ActiveDesign.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/platform/MessageBox.h"

FOOK *activeDesign() { return qobject_cast<FOOK *>(activeChildContent()); }

FOOK *activeDesignOrRefuse(const QString &text, const QString &title)
{
    FOOK *window = activeDesign();
    if (!window)
        MsgBox(text, MsgStyle::Critical, title);
    return window;
}

DesignData windowDesign(const FOOK &window)
{
    DesignData d;
    d.name = window.Text1->text();
    d.nameBytes = window.nameBytes();
    d.background = window.Option1[1]->isChecked() ? 1 : 0;
    const int slot = window.slot();
    // Rows count from 1, so with a count of 3 rows 1 to 3 become steps[0] to steps[2]. A window
    // without a valid slot gives a design with no steps.
    if (slot >= 0 && slot < SLOTCOUNT && STEPTABLE.lastRow() >= 0) {
        const int count = std::min<int>(STEPTABLE.count(slot), STEPTABLE.lastRow());
        for (int r = 1; r <= count; ++r)
            d.steps.push_back(STEPTABLE.at(slot, r));
        d.extras = STEPTABLE.extras(slot);
        // Keeps one extras entry beside each copied step, so the same index serves both lists.
        d.extras.steps.resize(d.steps.size());
    }
    return d;
}
