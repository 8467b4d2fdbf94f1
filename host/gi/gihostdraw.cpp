/*
 * Runs one entity through a recorder in a fixed order: attributes, world drawing, then the
 * viewport drawings if they are still wanted. Both entry points share one routine and differ only
 * in the views they pass.
 */
#include "gi/gihostdraw.h"

namespace {
bool drawIn(AcGiDrawable* drawable, GiRecorder& rec, const std::vector<HostViewport>& views) {
    if (drawable == nullptr) return false;
    rec.beginEntity();
    drawable->setAttributes(&rec.traits());
    // Taken before worldDraw can change the traits, so that each viewport pass can be reset to it.
    const GiTraitsState attributes = rec.currentTraits();
    rec.setPhase(GiPhase::kWorldDraw);
    bool done = drawable->worldDraw(&rec.worldDraw());
    // An abort skips the viewports even when worldDraw answered false, and that false is still the
    // result.
    if (done || rec.regenAbort()) return done;
    for (const auto& vp : views) {
        rec.currentTraits() = attributes;
        rec.setPhase(GiPhase::kViewportDraw, static_cast<Adesk::ULongPtr>(vp.number));
        drawable->viewportDraw(&rec.viewportDraw(vp));
    }
    return done;
}
}  // namespace

bool hostDrawEntity(AcGiDrawable* drawable, GiRecorder& recorder) {
    // A copy: an entity's drawing may not change the list under the loop.
    const std::vector<HostViewport> views = hostViewports();
    return drawIn(drawable, recorder, views);
}

bool hostDrawEntityInView(AcGiDrawable* drawable, GiRecorder& recorder, const HostViewport& view) {
    return drawIn(drawable, recorder, {view});
}
