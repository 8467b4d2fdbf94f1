/*
 * Blinks entities or drawn outlines while polling the user's input, and counts the input events
 * instead of using a timer. Both loops flip the display after a fixed number of events and clear
 * it before they return.
 */
#include "common/entityBlink.h"

#include "common/geometryHelpers.h"
#include "db/dbxdata.h"
#include "ed/aced.h"
#include "ed/selset.h"

namespace {

// Events between two changes of what is shown.
constexpr int kBlinkEvents = 12;
constexpr int kKeyboard = 2, kPick = 3, kButton = 6;

// When CMDACTIVE cannot be read the session counts as interactive. A value of 1 passes, while 5
// contains the 4 and is refused.
bool interactive()
{
    resbuf rb;
    if (acedGetVar(L"CMDACTIVE", &rb) != RTNORM)
        return true;
    return (rb.resval.rint & (4 | 8)) == 0;
}

void highlightAll(const AcDbObjectIdArray& ids, bool on)
{
    for (const AcDbObjectId& id : ids) {
        ads_name name;
        if (acdbGetAdsName(name, id) == Acad::eOk)
            acedRedraw(name, on ? 3 : 4);
    }
}

}  // namespace

bool blinkUntilInput(const AcDbObjectIdArray& ids)
{
    if (ids.isEmpty() || !interactive())
        return false;
    bool shown = false;
    for (int events = 1;; ++events) {
        int type = 0;
        resbuf input;
        if (acedGrRead(11, &type, &input) != RTNORM || type == kPick || type == kButton)
            break;
        if (type == kKeyboard) {
            if (input.resval.rint != 122)
                break;
            acedCommandS(RTSTR, L"._zoom", RTSTR, L"", RTNONE);
        }
        // The zoom key counts as an event too. With 12 events per change the entities light up at
        // event 12, go dark at 24 and light up again at 36.
        if (events % kBlinkEvents == 0) {
            shown = !shown;
            highlightAll(ids, shown);
        }
    }
    highlightAll(ids, false);
    return true;
}

bool blinkPolylines(const std::vector<AcGePoint3dArray>& lists)
{
    if (lists.empty() || !interactive())
        return false;
    resbuf* vectors = acutNewRb(RTSHORT);
    vectors->resval.rint = 257;
    // Lists of fewer than two points have no segment to draw. The chain already has its first
    // node, so vectors keeps pointing at it.
    for (const AcGePoint3dArray& points : lists)
        if (points.length() >= 2)
            appendSegmentVectors(points, vectors);
    bool shown = false;
    for (int events = 1;; ++events) {
        int type = 0;
        resbuf input;
        if (acedGrRead(9, &type, &input) != RTNORM || type == kKeyboard || type == kPick || type == kButton)
            break;
        if (events % kBlinkEvents == 0) {
            acedGrVecs(vectors, nullptr);
            shown = !shown;
        }
    }
    // Drawing the same vectors again removes them, so an odd number of drawings needs one more to
    // restore the screen.
    if (shown)
        acedGrVecs(vectors, nullptr);
    acutRelRb(vectors);
    return true;
}
