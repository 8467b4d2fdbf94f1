// clTempCADViewport: keeps the current view under a temporary named view for
// the time of an operation, can zoom to a point or to the extents of
// entities, and when destroyed restores the view (when asked) and deletes
// the temporary one. Everything goes through the host's VIEW and ZOOM
// commands, so it takes part in the host's undo.
#pragma once
#include "ut/resbuf.h"

class clTempCADViewport {
public:
    explicit clTempCADViewport(int restore);
    clTempCADViewport(const ads_point pt, int restore);
    clTempCADViewport(const ads_point pt, double height, int restore);
    clTempCADViewport(const ads_name ent, double factor, int restore);
    virtual ~clTempCADViewport();
    clTempCADViewport(const clTempCADViewport&) = delete;
    clTempCADViewport& operator=(const clTempCADViewport&) = delete;

    void saveViewport();
    void restorViewport();
    void setRestoreFlag(int restore) { m_restore = restore; }
    int setViewTo(const ads_point pt);
    int setViewTo(const ads_point pt, double height);
    // Zooms to the extents of an entity or of every entity of a selection set
    // that has extents; does nothing (RTNONE) when none has any.
    int setViewTo(const ads_name ent, double factor);
    // The entity's extents as a box in the current UCS; false and the
    // corners untouched when it cannot be opened or has no extents.
    static bool getBounds(const ads_name ent, double lower[2], double upper[2]);

private:
    wchar_t m_viewName[64];
    int m_restore;
};
