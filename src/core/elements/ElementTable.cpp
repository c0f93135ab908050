/*
 * Keeps one list of elements, searched by kind, that starts with the built-in ones and grows by
 * registration.
 */
#include "core/elements/ElementTable.h"

namespace {
std::vector<const Element *> &table()
{
    static std::vector<const Element *> entries{&hackleElement(), &bodyElement(), &tailElement()};
    return entries;
}
} // namespace

const Element *elementOf(int16_t kind)
{
    for (const Element *element : table())
        if (element->kind() == kind)
            return element;
    return nullptr;
}

const std::vector<const Element *> &elements() { return table(); }

bool registerElement(const Element &element)
{
    if (elementOf(element.kind()))
        return false;
    // Only the address is kept, so the element must outlive every later lookup.
    table().push_back(&element);
    return true;
}

bool listedAsDeleted(int16_t kind)
{
    if (!isDeletedKind(kind))
        return false;
    const int16_t was = int16_t(kind - StepKinds::Deleted);
    // The lookup alone would miss a deleted wing, which has no built-in element.
    return was <= StepKinds::Wing || elementOf(was);
}
