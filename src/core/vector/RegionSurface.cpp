/*
 * Gathers heavy tails into one region, and draws them the ordinary way when the region or the
 * cover does not take them.
 */
#include "core/vector/RegionSurface.h"

#include "core/raster/TailCover.h"

void RegionSurface::LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour)
{
    if (!drawing() || first > last)
        return;
    flushStrokes();
    if (!region().add(xa, xb, bundle, first, last, colour, [this] { flushRegion(); }))
        Surface::LineBundle(xa, xb, bundle, first, last, colour);
}

void RegionSurface::drawFibres(const FibreBundles &fibres)
{
    TailCover::Shown shown;
    if (!drawing() || !TailCover::shownOf(cover_, *this, fibres, shown)) {
        fibres.drawOn(*this);
        return;
    }
    // Nothing of the tail shows, so the kept strokes can go on growing.
    if (shown.count == 0)
        return;
    flushStrokes();
    region().add(shown, fibres.colour(), [this] { flushRegion(); });
}

BundleRegion &RegionSurface::region()
{
    // The ratio is read only here; a later change does not reach a region already made.
    if (!region_)
        region_ = std::make_unique<BundleRegion>(width_, height_, regionRatio());
    return *region_;
}
