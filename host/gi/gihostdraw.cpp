/*
 * Starts a new entity in the recorder, gives it the viewports to use and runs its drawing passes;
 * a null drawable leaves the recorder untouched.
 */
#include "gi/gihostdraw.h"

namespace {
bool drawIn(AcGiDrawable* drawable, GiRecorder& rec, std::vector<HostViewport> views) {
    if (drawable == nullptr) return false;
    rec.beginEntity();
    rec.setViews(std::move(views));
    return rec.drawInViews(drawable);
}
}  // namespace

bool hostDrawEntity(AcGiDrawable* drawable, GiRecorder& recorder) {
    return drawIn(drawable, recorder, hostViewports());
}

bool hostDrawEntityInView(AcGiDrawable* drawable, GiRecorder& recorder, const HostViewport& view) {
    return drawIn(drawable, recorder, {view});
}
