/*
 * Turns drawing calls into a list of records instead of pixels. The device context wrapper holds
 * just a pointer to the recording, and the colours and background mode live there, so wrappers
 * attached to one handle share them. Fills, frames, focus rectangles and texts pass through one
 * helper that copies the state of that moment into a new entry. hostDrawItem supplies a temporary
 * recording, lets the box's own class draw into it and returns the entries.
 */
#include "mfc/gdi.h"

#include "mfc/controls.h"
#include "mfc/windowstate.h"

CRect::CRect() : RECT{0, 0, 0, 0} {}
CRect::CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
CRect::CRect(const RECT& r) : RECT(r) {}

void CRect::DeflateRect(int x, int y) {
    left += x;
    right -= x;
    top += y;
    bottom -= y;
}

// Growing is shrinking by negative amounts: {2, 2, 8, 8} inflated by (1, 2) becomes {1, 0, 9, 10}.
void CRect::InflateRect(int x, int y) { DeflateRect(-x, -y); }

void CRect::OffsetRect(int x, int y) {
    left += x;
    right += x;
    top += y;
    bottom += y;
}

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    default: return RGB(0, 0, 0);
    }
}

CBrush::CBrush() : m_color(0) {}
CBrush::CBrush(COLORREF color) : m_color(color) {}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_color = color;
    return TRUE;
}

CDC::CDC() : m_hDC(nullptr) {}

BOOL CDC::Attach(HDC dc) {
    m_hDC = dc;
    return dc != nullptr;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    // Without a handle the result is 0, which is also the value of black, so a caller cannot tell
    // the two apart.
    if (!m_hDC) return 0;
    COLORREF old = m_hDC->textColor;
    m_hDC->textColor = color;
    return old;
}

COLORREF CDC::GetTextColor() const { return m_hDC ? m_hDC->textColor : 0; }

COLORREF CDC::SetBkColor(COLORREF color) {
    if (!m_hDC) return 0;
    COLORREF old = m_hDC->bkColor;
    m_hDC->bkColor = color;
    return old;
}

COLORREF CDC::GetBkColor() const { return m_hDC ? m_hDC->bkColor : 0; }

int CDC::SetBkMode(int mode) {
    if (!m_hDC) return 0;
    int old = m_hDC->bkMode;
    m_hDC->bkMode = mode;
    return old;
}

namespace {

// Background colour and mode are copied at call time, so later changes to the context leave
// earlier entries as they were. A null context or rectangle records nothing.
void record(HDC dc, HostDrawCall::Kind kind, LPCRECT rect, COLORREF color, const std::wstring& text = L"") {
    if (!dc || !rect) return;
    HostDrawCall call;
    call.kind = kind;
    call.rect = *rect;
    call.color = color;
    call.background = dc->bkColor;
    call.backgroundMode = dc->bkMode;
    call.text = text;
    dc->calls.push_back(call);
}

}  // namespace

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) { record(m_hDC, HostDrawCall::kFillRect, rect, color); }

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (brush) record(m_hDC, HostDrawCall::kFillRect, rect, brush->Color());
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (brush) record(m_hDC, HostDrawCall::kFrameRect, rect, brush->Color());
}

void CDC::DrawFocusRect(LPCRECT rect) { record(m_hDC, HostDrawCall::kFocusRect, rect, 0); }

int CDC::DrawText(const CString& text, LPRECT rect, UINT) {
    record(m_hDC, HostDrawCall::kText, rect, m_hDC ? m_hDC->textColor : 0, text.str());
    return 1;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    // A text given by a point is recorded with an empty rectangle: left equals right and top
    // equals bottom.
    RECT at{x, y, x, y};
    record(m_hDC, HostDrawCall::kText, &at, m_hDC ? m_hDC->textColor : 0, text.str());
    return TRUE;
}

std::vector<HostDrawCall> hostDrawItem(CWnd* control, int itemIndex, UINT state, const RECT& rect) {
    HWND w = control ? control->GetSafeHwnd() : nullptr;
    if (!w || (w->kind != HWND__::kComboBox && w->kind != HWND__::kListBox)) return {};
    HDC__ dc;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = w->kind == HWND__::kComboBox ? ODT_COMBOBOX : ODT_LISTBOX;
    dis.CtlID = w->id;
    // An index of -1 becomes the largest UINT here, so a DrawItem override has to test for that
    // value before using itemID as an index.
    dis.itemID = static_cast<UINT>(itemIndex);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = w;
    dis.hDC = &dc;
    dis.rcItem = rect;
    // Outside the list itemData keeps the zero from the initialiser.
    if (itemIndex >= 0 && itemIndex < static_cast<int>(w->items.size()))
        dis.itemData = w->items[static_cast<size_t>(itemIndex)].data;
    CWnd* owner = w->owner;
    // The cast finds the C++ object behind the window, so an overridden DrawItem runs. An owner of
    // neither class leaves the recording empty.
    if (auto* combo = dynamic_cast<CComboBox*>(owner)) combo->DrawItem(&dis);
    else if (auto* list = dynamic_cast<CListBox*>(owner)) list->DrawItem(&dis);
    return dc.calls;
}
