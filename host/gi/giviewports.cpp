/*
 * Keeps a single view state for the process, holding the viewport list, the current viewport's
 * number and the screen size. It is built on first use and the host functions reach it through
 * state(). The current viewport is stored as a number and looked up in the list when asked for, so
 * it survives the list growing and moving its elements.
 */
#include "gi/giviewports.h"

#include <algorithm>

namespace {
const AcGePoint2d kDefaultScreen(1280.0, 800.0);

struct ViewState {
    std::vector<HostViewport> viewports{HostViewport()};
    short current = 2;
    AcGePoint2d screen = kDefaultScreen;
};

ViewState& state() {
    static ViewState s;
    return s;
}
}  // namespace

AcGeMatrix3d HostViewport::eyeToWorld() const {
    AcGeVector3d z = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
    AcGeVector3d x = z.perpVector();
    AcGeVector3d y = z.crossProduct(x);
    AcGeMatrix3d m;
    return m.setCoordSystem(target, x, y, z);
}

AcGeMatrix3d HostViewport::worldToEye() const { return eyeToWorld().inverse(); }

std::vector<HostViewport>& hostViewports() { return state().viewports; }

HostViewport& hostCurrentViewport() {
    ViewState& s = state();
    for (auto& vp : s.viewports)
        if (vp.number == s.current) return vp;
    // Callers can edit the list through hostViewports(), so the stored number may match nothing or
    // the list may be empty. The first viewport then becomes current, after a default one is added
    // if needed.
    if (s.viewports.empty()) s.viewports.emplace_back();
    s.current = s.viewports.front().number;
    return s.viewports.front();
}

bool hostSetCurrentViewport(short number) {
    ViewState& s = state();
    bool found = std::any_of(s.viewports.begin(), s.viewports.end(),
                             [number](const HostViewport& vp) { return vp.number == number; });
    if (found) s.current = number;
    return found;
}

HostViewport& hostAddViewport(const AcGeVector3d& direction) {
    ViewState& s = state();
    short next = 2;
    // One above the highest number in use and at least 2: a list of 2 and 5 gives 6, so gaps are
    // not refilled.
    for (const auto& vp : s.viewports) next = std::max<short>(next, static_cast<short>(vp.number + 1));
    HostViewport vp;
    vp.number = next;
    vp.direction = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction;
    s.viewports.push_back(vp);
    return s.viewports.back();
}

void hostResetViewports() {
    ViewState& s = state();
    s.viewports.assign(1, HostViewport());
    s.current = 2;
    s.screen = kDefaultScreen;
}

AcGePoint2d hostScreenSize() { return state().screen; }

void hostSetScreenSize(const AcGePoint2d& size) { state().screen = size; }
