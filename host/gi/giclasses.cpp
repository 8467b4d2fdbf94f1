// Class descriptors of the drawing interfaces.
#include "gi/gidraw.h"

// Each line pairs a class with the parent recorded in its descriptor, so the second name has to
// match the direct base in the class declaration. These classes are abstract, hence the form of
// the macro without a constructor.
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiSubEntityTraits, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawableTraits, AcGiSubEntityTraits)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiGeometry, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiWorldGeometry, AcGiGeometry)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewportGeometry, AcGiGeometry)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewport, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiContext, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiCommonDraw, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiWorldDraw, AcGiCommonDraw)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewportDraw, AcGiCommonDraw)

// Host classes enter the class table when the platform library loads.
namespace {
struct RegisterDrawClasses {
    RegisterDrawClasses() {
        // Within this list a parent stands before the classes derived from it: AcGiGeometry before
        // its world and viewport forms, AcGiCommonDraw before both draw contexts.
        AcGiSubEntityTraits::rxInit();
        AcGiDrawableTraits::rxInit();
        AcGiGeometry::rxInit();
        AcGiWorldGeometry::rxInit();
        AcGiViewportGeometry::rxInit();
        AcGiViewport::rxInit();
        AcGiContext::rxInit();
        AcGiCommonDraw::rxInit();
        AcGiWorldDraw::rxInit();
        AcGiViewportDraw::rxInit();
    }
} g_registerDrawClasses;
}  // namespace
