#include "graphic/core/zarnEedWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "db/dbxdata.h"
#include "ed/alerts.h"
#include "ut/acutprint.h"
#include "ut/numberText.h"

namespace {

constexpr short kXdataMarker = -3;
constexpr short kAppGroup = 1001;
constexpr short kControl = 1002;
constexpr short kText = 1000;

resbuf* newText(short code, const ACHAR* text) {
    resbuf* rb = acutNewRb(code);
    if (rb) acutNewRbText(rb, text ? text : L"");
    return rb;
}

// Numbers read as the "C" locale reads them, whatever locale the process
// runs in: leading white space skipped, the number ends at the first
// character that cannot continue it, and what is not read stays 0. An
// integer is read as a long and cut to int, as "%d" of scanf stores it.
// Reals of a point may follow each other with or without white space.
void readReals(const ACHAR* text, double* values, int n) {
    const ACHAR* at = text;
    for (int i = 0; i < n; ++i) {
        ACHAR* end = nullptr;
        const double v = hostWcsToD(at, &end);
        if (end == at) return;
        values[i] = v;
        at = end;
    }
}

int readInt(const ACHAR* text) { return static_cast<int>(std::wcstol(text, nullptr, 10)); }

// The item converted from its text, or null for a code outside the table.
resbuf* convertItem(short code, const ACHAR* text) {
    const ACHAR* t = text ? text : L"";
    if (!zarnEedCodes::isKnown(code)) return nullptr;
    if (zarnEedCodes::isText(code)) {
        if (acutRbKind(code) == RbKind::Binary) {
            // A binary chunk keeps the text's bytes.
            const std::string bytes = hostNarrow(t);
            resbuf* rb = acutNewRb(code);
            if (!rb) return nullptr;
            const size_t len = std::min<size_t>(bytes.size(), 127);
            rb->resval.rbinary.clen = static_cast<short>(len);
            rb->resval.rbinary.buf = static_cast<char*>(std::malloc(len + 1));
            if (rb->resval.rbinary.buf) std::memcpy(rb->resval.rbinary.buf, bytes.data(), len);
            return rb;
        }
        return newText(code, t);
    }
    resbuf* rb = acutNewRb(code);
    if (!rb) return nullptr;
    if (zarnEedCodes::isPoint(code)) {
        double p[3] = {0.0, 0.0, 0.0};
        readReals(t, p, 3);
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = p[2];
    } else if (zarnEedCodes::isReal(code)) {
        double v = 0.0;
        readReals(t, &v, 1);
        rb->resval.rreal = v;
    } else if (zarnEedCodes::isShort(code)) {
        rb->resval.rint = static_cast<short>(readInt(t));
    } else {
        rb->resval.rlong = readInt(t);
    }
    return rb;
}

bool isText(const resbuf* rb, short code, const ACHAR* text) {
    return rb && rb->restype == code && acutRbKind(code) == RbKind::Text && rb->resval.rstring &&
           std::wcscmp(rb->resval.rstring, text) == 0;
}

resbuf* lastOf(resbuf* rb) {
    while (rb && rb->rbnext) rb = rb->rbnext;
    return rb;
}

long xdSize(const resbuf* rb) {
    long size = 0;
    return acdbXdSize(rb, &size) == RTNORM ? size : 0;
}

// The application's 1001 element after the marker, or null.
resbuf* findApp(resbuf* marker, const ACHAR* app) {
    for (resbuf* rb = marker->rbnext; rb; rb = rb->rbnext)
        if (isText(rb, kAppGroup, app)) return rb;
    return nullptr;
}

// The key's 1000 element: the text right after a 1002 "{" of the
// application's section, the first such in order; null when there is none.
resbuf* findKey(resbuf* appElement, const ACHAR* key) {
    for (resbuf* rb = appElement->rbnext; rb && rb->restype != kAppGroup; rb = rb->rbnext)
        if (isText(rb, kControl, L"{") && isText(rb->rbnext, kText, key)) return rb->rbnext;
    return nullptr;
}

}  // namespace

int madeed(const ads_name entity, const ACHAR* app, const ACHAR* key, int startIndex,
           const short* codes, const ACHAR* const* texts, int n) {
    if (entity == nullptr || app == nullptr || key == nullptr) return RTERROR;
    acdbRegApp(app);
    resbuf* apps = newText(RTSTR, app);
    resbuf* data = acdbEntGetX(entity, apps);
    acutRelRb(apps);
    if (data == nullptr) return RTNIL;

    long room = 0;
    if (acdbXdRoom(entity, &room) != RTNORM) room = 0;

    for (int i = 0; i < n; ++i) {
        const short code = codes ? codes[i] : 0;
        resbuf* item = convertItem(code, texts ? texts[i] : nullptr);
        if (item == nullptr) {
            acutRelRb(data);
            return RTERROR;
        }
        // The item's group as a new group of the application would stand.
        resbuf* group = newText(kAppGroup, app);
        resbuf* open = newText(kControl, L"{");
        resbuf* keyElement = newText(kText, key);
        resbuf* close = newText(kControl, L"}");
        group->rbnext = open;
        open->rbnext = keyElement;
        keyElement->rbnext = item;
        item->rbnext = close;

        // The room shrinks with every item added, so a call cannot overfill it.
        if (xdSize(group) >= room) {
            acutRelRb(group);
            continue;
        }

        resbuf* marker = nullptr;
        for (resbuf* rb = data; rb; rb = rb->rbnext)
            if (rb->restype == kXdataMarker) { marker = rb; break; }
        resbuf* appElement = marker ? findApp(marker, app) : nullptr;
        resbuf* keyFound = appElement ? findKey(appElement, key) : nullptr;

        if (marker == nullptr || appElement == nullptr) {
            // No data of the application yet: the marker (when missing) and the whole group.
            room -= xdSize(group);
            if (marker == nullptr) {
                marker = acutNewRb(kXdataMarker);
                lastOf(data)->rbnext = marker;
            }
            lastOf(marker)->rbnext = group;
        } else if (keyFound == nullptr) {
            // A new group of the application at the end.
            resbuf* withoutApp = group->rbnext;
            group->rbnext = nullptr;
            acutRelRb(group);
            room -= xdSize(withoutApp);
            lastOf(data)->rbnext = withoutApp;
        } else {
            // Into the key's group at its place; the rest of the new group goes.
            keyElement->rbnext = close;
            item->rbnext = nullptr;
            acutRelRb(group);
            room -= xdSize(item);
            resbuf* at = keyFound;
            for (int step = 0; step < startIndex - 1 + i; ++step) {
                if (at->rbnext == nullptr || at->rbnext->restype == kControl) break;
                at = at->rbnext;
            }
            item->rbnext = at->rbnext;
            at->rbnext = item;
        }
    }

    const int written = acdbEntMod(data);
    acutRelRb(data);
    if (written != RTNORM) {
        acedAlert(L"entmod in madeed failed ");
        return RTERROR;
    }
    return RTNORM;
}
