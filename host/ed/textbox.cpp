/*
 * Measures the box of a single-line text from a resbuf list in two passes. The first reads the
 * entity named by a -1 group, the second lets groups 1, 40 and 41 replace what it found. The
 * merged values are then checked and handed to hostTextWidth, and the corners are written last.
 */
#include "ed/textbox.h"

#include <string>

#include "db/dbopen.h"
#include "db/dbtext.h"
#include "db/dbtextwidth.h"
#include "db/dbxdata.h"
#include "ed/sysvar.h"

int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2) {
    if (!args) return RTERROR;
    bool haveText = false;
    std::wstring text;
    double height = 0.0, widthFactor = 1.0;
    bool haveHeight = false;
    // The named entity first: the list's own groups override it.
    for (const resbuf* rb = args; rb; rb = rb->rbnext) {
        if (rb->restype != -1) continue;
        AcDbObjectId id;
        // A name that does not resolve or open is no error yet, since the list may carry its own
        // text.
        if (acdbGetObjectId(id, rb->resval.rlname) != Acad::eOk) break;
        AcDbText* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) break;
        text = entity->textStringConst();
        height = entity->height();
        widthFactor = entity->widthFactor();
        haveText = haveHeight = true;
        entity->close();
        break;
    }
    for (const resbuf* rb = args; rb; rb = rb->rbnext) {
        if (rb->restype == 1) {
            // A null string counts as an empty text, not as a missing one.
            text = rb->resval.rstring ? rb->resval.rstring : L"";
            haveText = true;
        } else if (rb->restype == 40) {
            height = rb->resval.rreal;
            haveHeight = true;
        } else if (rb->restype == 41) {
            widthFactor = rb->resval.rreal;
        }
    }
    if (!haveText) return RTERROR;
    if (!haveHeight) {
        resbuf size;
        height = acedGetVar(L"TEXTSIZE", &size) == RTNORM && size.restype == RTREAL ? size.resval.rreal : 2.5;
    }
    // The negated comparisons also refuse a NaN.
    if (!(height > 0.0) || !(widthFactor > 0.0)) return RTERROR;
    if (!pt1 || !pt2) return RTERROR;
    pt1[0] = pt1[1] = pt1[2] = 0.0;
    pt2[0] = hostTextWidth(text.c_str(), height, widthFactor);
    pt2[1] = height;
    pt2[2] = 0.0;
    return RTNORM;
}
