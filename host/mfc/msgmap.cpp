/*
 * Finds and runs the handler for a message by walking static tables from the object's own class
 * towards its bases. The first match wins, so a derived class's entry hides a base entry for the
 * same notification. Dispatching then calls the member pointer that the entry's signature names.
 */
#include "mfc/msgmap.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {afxMapEnd()};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // The loop has no length to go by; the afxMapEnd entry is what stops it.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage != message) continue;
            if (message == WM_COMMAND || message == WM_REFLECT_COMMAND) {
                if (e->nCode != code) continue;
                // Both ends of the id range count. Reflected notifications skip this test, as
                // their entries carry no control id.
                if (message == WM_COMMAND && (id < e->nID || id > e->nLastID)) continue;
            }
            return e;
        }
        // A class whose map chains to itself would loop: stop at the root.
        if (map->pfnGetBaseMap && map->pfnGetBaseMap() == map) break;
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchMessageEntry(const AFX_MSGMAP_ENTRY* e, UINT id, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result) {
    if (!e) return FALSE;
    LRESULT r = 0;
    switch (e->nSig) {
    case AfxSig_vv: (this->*e->pfn)(); break;
    case AfxSig_vu: (this->*e->pfnU)(id); break;
    case AfxSig_vb: (this->*e->pfnB)(static_cast<BOOL>(wParam)); break;
    case AfxSig_bHELPINFO: r = (this->*e->pfnHelp)(reinterpret_cast<HELPINFO*>(lParam)); break;
    case AfxSig_end: return FALSE;
    }
    // Handlers without a return value report 0 here. The return value of the method itself tells
    // that a handler ran, not what it answered.
    if (result) *result = r;
    return TRUE;
}

BOOL CCmdTarget::DispatchCommand(UINT message, UINT code, UINT id) {
    return DispatchMessageEntry(FindMessageEntry(message, code, id), id, 0, 0, nullptr);
}
