// Drawing for owner-drawn controls. Nothing reaches a screen: a device
// context records what it was asked (fills, frames, texts, colours), and
// hostDrawItem has an owner-drawn control draw one entry into such a
// recording, so tests can read what the entry would show.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxconst.h"
#include "mfc/cobject.h"
#include "mfc/cstring.h"

class CWnd;
class CDC;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

class ARXHOST_API CRect : public RECT {
public:
    CRect();
    CRect(LONG l, LONG t, LONG r, LONG b);
    CRect(const RECT& r);
    int Width() const { return static_cast<int>(right - left); }
    int Height() const { return static_cast<int>(bottom - top); }
    void DeflateRect(int x, int y);
    void InflateRect(int x, int y);
    void OffsetRect(int x, int y);
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

// System colours (a fixed classic scheme).
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_GRAYTEXT 17
#define COLOR_INACTIVECAPTIONTEXT 19
ARXHOST_API COLORREF GetSysColor(int index);

// Owner draw.
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001u
#define ODA_SELECT 0x0002u
#define ODA_FOCUS 0x0004u
#define ODS_SELECTED 0x0001u
#define ODS_GRAYED 0x0002u
#define ODS_DISABLED 0x0004u
#define ODS_CHECKED 0x0008u
#define ODS_FOCUS 0x0010u
#define ODS_COMBOBOXEDIT 0x1000u

#define TRANSPARENT 1
#define OPAQUE 2
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_SINGLELINE 0x0020u

// One call a device context recorded.
struct HostDrawCall {
    enum Kind { kFillRect, kFrameRect, kFocusRect, kText };
    Kind kind = kFillRect;
    RECT rect{0, 0, 0, 0};
    COLORREF color = 0;      // the fill or frame colour, or the text colour
    COLORREF background = 0;  // texts: the background colour
    int backgroundMode = OPAQUE;
    std::wstring text;
};

// A device context's handle: the recording behind it.
struct HDC__ {
    std::vector<HostDrawCall> calls;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
};
typedef HDC__* HDC;

class ARXHOST_API CBrush : public CObject {
public:
    CBrush();
    explicit CBrush(COLORREF color);
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF Color() const { return m_color; }

private:
    COLORREF m_color;
};

class ARXHOST_API CDC : public CObject {
public:
    CDC();
    HDC m_hDC;
    BOOL Attach(HDC dc);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void DrawFocusRect(LPCRECT rect);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, const CString& text);
};

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// Has an owner-drawn combo or list box draw one entry (itemIndex; -1 the
// empty edit area) in a rectangle with the given ODS_ state; answers what
// it drew. Nothing when the control is not an owner-drawn box.
ARXHOST_API std::vector<HostDrawCall> hostDrawItem(CWnd* control, int itemIndex, UINT state, const RECT& rect);
