/*
 * Keeps one visual style id per viewport number in a shared map, which the set call fills and the
 * get call reads. A static object registers the hook that clears it.
 */
#include "ed/visualstyle.h"

#include <map>

#include "gi/giviewports.h"
#include "rx/hostreset.h"

namespace {

// The map is built on first call, so it exists whenever a caller needs it, even during static
// initialisation.
std::map<short, AcDbObjectId>& styles()
{
    static std::map<short, AcDbObjectId> byViewport;
    return byViewport;
}

struct RegisterVisualStyleReset {
    RegisterVisualStyleReset() { hostAddResetHook(L"viewport visual styles", [] { styles().clear(); }); }
} g_registerVisualStyleReset;

}  // namespace

Acad::ErrorStatus acdbGetViewportVisualStyle(AcDbObjectId& visualStyleId)
{
    // Uses find because operator[] would add an entry for a viewport merely asked about.
    auto it = styles().find(hostCurrentViewport().number);
    visualStyleId = it == styles().end() ? AcDbObjectId() : it->second;
    return visualStyleId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus acdbSetViewportVisualStyle(AcDbObjectId visualStyleId)
{
    if (visualStyleId.isNull())
        return Acad::eNullObjectId;
    if (visualStyleId.isErased())
        return Acad::eWasErased;
    styles()[hostCurrentViewport().number] = visualStyleId;
    return Acad::eOk;
}
