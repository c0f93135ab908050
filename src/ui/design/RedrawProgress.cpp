/*
 * Times one redraw and lets the user stop it once it has outlasted the patience. The stop goes
 * into a flag shared by all redraws, which outlives the object and stays set until
 * clearRedrawStopped.
 */
#include "ui/design/RedrawProgress.h"

#include "ui/platform/MainFormAccess.h"
#include "ui/platform/ProgressWindow.h"

namespace {
bool g_stopped = false;
int g_patience = 1000;
} // namespace

bool redrawStopped() { return g_stopped; }
void clearRedrawStopped() { g_stopped = false; }
void setRedrawPatience(int milliseconds) { g_patience = milliseconds; }

RedrawProgress::RedrawProgress(int steps) : steps_(steps) { clock_.start(); }

// Defined here, where ProgressWindow is complete, as the unique_ptr needs to delete it.
RedrawProgress::~RedrawProgress() = default;

bool RedrawProgress::carryOn(int done)
{
    if (!window_) {
        // Without the main window there is no one to show it to.
        QWidget *owner = mainFormWidget();
        // Checked only when the drawing code calls in, so the window may come later than the
        // patience.
        if (!owner || clock_.elapsed() < g_patience)
            return true;
        window_ = std::make_unique<ProgressWindow>(owner, QStringLiteral("ﾃﾞｻﾞｲﾝを描いています"), steps_);
    }
    if (window_->update(done))
        return true;
    g_stopped = true;
    return false;
}
