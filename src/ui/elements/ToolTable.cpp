/*
 * Finds a drawing tool by its element's kind in one growing list, and refuses a second tool of the
 * same kind.
 */
#include "ui/elements/ToolTable.h"

#include <vector>

#include "ui/elements/BodyDialog.h"
#include "ui/elements/HackleDialog.h"
#include "ui/elements/TailDialog.h"

namespace {
std::vector<const ElementTool *> &table()
{
    // Filled on first use. The pointers own nothing, so a registered tool must outlive its last
    // lookup.
    static std::vector<const ElementTool *> tools{&hackleTool(), &bodyTool(), &tailTool()};
    return tools;
}
} // namespace

const ElementTool *toolOf(int16_t toolNumber)
{
    for (const ElementTool *tool : table())
        if (tool->element().kind() == toolNumber)
            return tool;
    return nullptr;
}

bool registerTool(const ElementTool &tool)
{
    if (toolOf(tool.element().kind()))
        return false;
    table().push_back(&tool);
    return true;
}
