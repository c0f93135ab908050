/*
 * Looks up and compares the extras written beside a design, reading steps past the end of the list
 * as blank.
 */
#include "core/steps/StepExtras.h"

#include <algorithm>

namespace {
const StepExtras kNoExtras{};
}

const StepExtras &DesignExtras::step(std::size_t i) const { return i < steps.size() ? steps[i] : kNoExtras; }

bool DesignExtras::isEmpty() const
{
    return hook.isEmpty() && thread.isEmpty() && notes.isEmpty()
           && std::all_of(steps.begin(), steps.end(), [](const StepExtras &s) { return s.isEmpty(); });
}

bool DesignExtras::operator==(const DesignExtras &o) const
{
    if (hook != o.hook || thread != o.thread || notes != o.notes)
        return false;
    // The longer length is walked, so one step equals three whose last two are blank.
    const std::size_t n = std::max(steps.size(), o.steps.size());
    for (std::size_t i = 0; i < n; ++i)
        if (step(i) != o.step(i))
            return false;
    return true;
}
