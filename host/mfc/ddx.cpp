/*
 * Copies values between dialog controls and variables, in the direction m_bSaveAndValidate gives.
 * A DDX_ function gets its control from PrepareCtrl or PrepareEditCtrl, which also records the id
 * as the last control, then formats the value into the control or parses the text back. Errors go
 * through failWith, which shows a message and marks the exchange failed; from then on PrepareCtrl
 * returns null and the DDV_ checks return early. Since a failed DDV_ check puts the focus on the
 * last control, it has to follow the DDX_ call for the same control.
 */
#include "mfc/ddx.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "mfc/controls.h"
#include "mfc/msgbox.h"
#include "mfc/windowstate.h"
#include "ut/acutprint.h"
#include "ut/numberText.h"

// The failed flag starts clear and is never reset afterwards, so every exchange needs an object of
// its own.
CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd), m_idLastControl(0),
      m_bEditLastControl(FALSE), m_bFailed(FALSE) {}

// A failed exchange returns before m_idLastControl changes, so the id keeps naming the control
// that failed. The edit flag is cleared here so that a check box or list following an edit does
// not have its text selected by Fail.
HWND CDataExchange::PrepareCtrl(int id) {
    if (m_bFailed) return nullptr;
    HWND dlg = m_pDlgWnd ? m_pDlgWnd->GetSafeHwnd() : nullptr;
    HWND ctrl = afxwnd::findChild(dlg, static_cast<UINT>(id));
    m_idLastControl = static_cast<UINT>(id);
    m_bEditLastControl = FALSE;
    if (!ctrl) {
        acutPrintf(L"\nDialog data exchange: the dialog has no control %d.\n", id);
        m_bFailed = TRUE;
        return nullptr;
    }
    return ctrl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND ctrl = PrepareCtrl(id);
    if (ctrl) m_bEditLastControl = TRUE;
    return ctrl;
}

// Looks the control up again by the recorded id. When it is missing, the exchange is still marked
// failed but the focus stays where it is. For an edit the whole text is selected: "12x" gets the
// selection 0 to 3, ready to be typed over.
void CDataExchange::Fail() {
    m_bFailed = TRUE;
    HWND dlg = m_pDlgWnd ? m_pDlgWnd->GetSafeHwnd() : nullptr;
    if (HWND ctrl = afxwnd::findChild(dlg, m_idLastControl)) {
        afxwnd::setFocus(ctrl);
        if (m_bEditLastControl) {
            ctrl->selStart = 0;
            ctrl->selEnd = static_cast<int>(ctrl->text.size());
        }
    }
}

namespace {

// Moves the caller's own pointer, and stops at the terminator at the latest.
bool skipBlanks(const wchar_t*& p) {
    while (*p && std::iswspace(static_cast<wint_t>(*p))) ++p;
    return true;
}

bool onlyBlanksLeft(const wchar_t* p) {
    skipBlanks(p);
    return *p == L'\0';
}

void failWith(CDataExchange* pDX, const wchar_t* message) {
    hostShowMessageBox(message, nullptr, MB_ICONEXCLAMATION);
    pDX->Fail();
}

std::wstring textOf(HWND ctrl) { return ctrl ? ctrl->text : std::wstring(); }

// An attached CWnd object gets the text through its SetWindowText; a bare control has its text
// field written directly.
void setText(HWND ctrl, const CString& text) {
    if (CWnd* w = afxwnd::ownerOf(ctrl)) {
        w->SetWindowText(text);
        return;
    }
    if (ctrl) ctrl->text = text.str();
}

// Loads or saves an integer member within [lo, hi] with a given message.
template <typename T>
void exchangeInteger(CDataExchange* pDX, int id, T& value, long long lo, long long hi,
                     const wchar_t* format, const wchar_t* message) {
    // The value is assigned on the last line only, so text that fails to parse or lies out of
    // range leaves it as it was.
    HWND ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl) return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // The value travels as a variable argument, so the caller's format has to match the type T
        // exactly.
        text.Format(format, value);
        setText(ctrl, text);
        return;
    }
    long long parsed = 0;
    // The range is tested on the wide number, before the narrowing cast. For a short, "40000"
    // parses but exceeds 32767 and is refused, where the cast alone would have changed the number.
    if (!afxParseInteger(textOf(ctrl).c_str(), parsed) || parsed < lo || parsed > hi) {
        failWith(pDX, message);
        return;
    }
    value = static_cast<T>(parsed);
}

// The real counterpart of exchangeInteger: digits sets the precision shown when loading, limit the
// largest magnitude accepted when saving. For a float, "1e39" is a valid double but lies above
// FLT_MAX, so it is refused before the cast.
template <typename T>
void exchangeReal(CDataExchange* pDX, int id, T& value, int digits, double limit) {
    HWND ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl) return;
    if (!pDX->m_bSaveAndValidate) {
        setText(ctrl, afxFormatDouble(static_cast<double>(value), digits));
        return;
    }
    double parsed = 0.0;
    if (!afxParseDouble(textOf(ctrl).c_str(), parsed) || std::fabs(parsed) > limit) {
        failWith(pDX, AFX_MSG_PARSE_REAL);
        return;
    }
    value = static_cast<T>(parsed);
}

}  // namespace

// Accepts the text only if nothing but blanks follows the digits, so "12 mm" fails. The output is
// written on success only.
bool afxParseInteger(const wchar_t* text, long long& value) {
    if (!text) return false;
    const wchar_t* p = text;
    skipBlanks(p);
    bool negative = false;
    // Steps over either sign, but sets negative for the minus alone.
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    if (!std::iswdigit(static_cast<wint_t>(*p))) return false;
    unsigned long long magnitude = 0;
    for (; std::iswdigit(static_cast<wint_t>(*p)); ++p) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*p - L'0');
        // Testing after every digit keeps the product from wrapping, however long the text is: the
        // value carried into the next step is at most 1099511627775, and ten times that plus nine
        // fits easily in 64 bits. The later conversion to a signed value fits for the same reason.
        if (magnitude > 0xFFFFFFFFFFull) return false;  // far beyond any member type
    }
    if (!onlyBlanksLeft(p)) return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

// Checks the form by hand first and converts only the span that passed, so the converter's own
// wider syntax never comes into play.
bool afxParseDouble(const wchar_t* text, double& value) {
    if (!text) return false;
    const wchar_t* p = text;
    skipBlanks(p);
    const wchar_t* start = p;
    if (*p == L'+' || *p == L'-') ++p;
    // Counts digits on both sides of the point together: "5." and ".5" pass, while "." and a lone
    // sign fail.
    int digits = 0;
    while (std::iswdigit(static_cast<wint_t>(*p))) ++p, ++digits;
    if (*p == L'.') {
        ++p;
        while (std::iswdigit(static_cast<wint_t>(*p))) ++p, ++digits;
    }
    if (digits == 0) return false;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* e = p + 1;
        if (*e == L'+' || *e == L'-') ++e;
        // An exponent letter must be followed by at least one digit, so "1e" and "1e+" are refused
        // as a whole instead of being read as 1.
        if (!std::iswdigit(static_cast<wint_t>(*e))) return false;
        while (std::iswdigit(static_cast<wint_t>(*e))) ++e;
        p = e;
    }
    if (!onlyBlanksLeft(p)) return false;
    std::wstring number(start, p);
    double v = hostWcsToD(number.c_str(), nullptr);
    // The form says nothing about size: "1e999" is well formed but too large for a double. The
    // output stays untouched unless the result is finite.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

// digits counts significant digits, not decimals. With 6 digits 1234567.0 becomes "1.23457e+06", a
// form afxParseDouble reads back.
CString afxFormatDouble(double value, int digits) {
    CString text;
    text.Format(L"%.*g", digits, value);
    return text;
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    exchangeInteger(pDX, id, value, INT_MIN, INT_MAX, L"%d", AFX_MSG_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int id, UINT& value) {
    exchangeInteger(pDX, id, value, 0, UINT_MAX, L"%u", AFX_MSG_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int id, long& value) {
    // long is 32 bits in the modules' original world: keep that range.
    exchangeInteger(pDX, id, value, INT_MIN, INT_MAX, L"%ld", AFX_MSG_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int id, short& value) {
    exchangeInteger(pDX, id, value, SHRT_MIN, SHRT_MAX, L"%hd", AFX_MSG_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int id, BYTE& value) {
    // The exchange runs on an unsigned copy because "%u" needs that type. The copy starts with the
    // current value for loading, and is written back only after a successful save.
    unsigned wide = value;
    exchangeInteger(pDX, id, wide, 0, 255, L"%u", AFX_MSG_PARSE_BYTE);
    if (pDX->m_bSaveAndValidate && pDX->Succeeded()) value = static_cast<BYTE>(wide);
}
void DDX_Text(CDataExchange* pDX, int id, double& value) {
    exchangeReal(pDX, id, value, DBL_DIG, DBL_MAX);
}
void DDX_Text(CDataExchange* pDX, int id, float& value) {
    exchangeReal(pDX, id, value, FLT_DIG, FLT_MAX);
}

// Text needs no parsing, so here a save can fail only because the control is missing.
void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl) return;
    if (pDX->m_bSaveAndValidate) value = textOf(ctrl).c_str();
    else setText(ctrl, value);
}

void DDX_Text(CDataExchange* pDX, int id, LPTSTR value, int maxLength) {
    if (!value || maxLength <= 0) return;
    HWND ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl) return;
    if (pDX->m_bSaveAndValidate) {
        std::wstring t = textOf(ctrl);
        // maxLength includes the terminator. With maxLength 8 and a text of 12 characters, 7 are
        // copied and the terminator goes to index 7; the cut is silent and does not fail the
        // exchange.
        size_t n = std::min(t.size(), static_cast<size_t>(maxLength - 1));
        wmemcpy(value, t.c_str(), n);
        value[n] = L'\0';
    } else {
        setText(ctrl, CString(value, maxLength));
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    HWND ctrl = pDX->PrepareCtrl(id);
    if (!ctrl) return;
    if (pDX->m_bSaveAndValidate) {
        value = ctrl->check;
        return;
    }
    // An attached CButton receives the value unchanged; without one, any nonzero value is stored
    // as checked.
    if (CButton* button = dynamic_cast<CButton*>(afxwnd::ownerOf(ctrl))) button->SetCheck(value);
    else ctrl->check = value ? BST_CHECKED : BST_UNCHECKED;
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    HWND first = pDX->PrepareCtrl(id);
    if (!first) return;
    // Reset only once the first radio is found, so a missing control leaves the value alone. The
    // -1 also lets the loop below recognise the first checked radio and ignore later ones.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND radio : afxwnd::groupFrom(first)) {
        // Other controls in the group do not use up an index: with a radio, an edit and a radio,
        // the second radio has index 1. When loading, a value of -1 equals no index and so clears
        // every radio.
        if (!afxwnd::isRadio(radio)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (radio->check != BST_UNCHECKED && value < 0) value = index;
        } else {
            radio->check = index == value ? BST_CHECKED : BST_UNCHECKED;
        }
        ++index;
    }
}

namespace {

void exchangeBoxString(CDataExchange* pDX, int id, CString& value, bool exact) {
    HWND ctrl = pDX->PrepareCtrl(id);
    if (!ctrl) return;
    if (pDX->m_bSaveAndValidate) {
        // A list box answers the selected entry, or an empty string without a selection; other
        // kinds answer their own text, which for an editable combo box may match no entry.
        if (ctrl->kind == HWND__::kListBox) {
            value = ctrl->curSel >= 0 ? ctrl->items[static_cast<size_t>(ctrl->curSel)].text.c_str() : L"";
        } else {
            value = ctrl->text.c_str();
        }
        return;
    }
    // Without a match, a list box loses its selection, while a drop-list combo box falls through
    // both branches below and keeps its present state.
    int found = afxwnd::findItem(ctrl, -1, value.str(), exact);
    if (found >= 0) {
        afxwnd::setCurSel(ctrl, found);
    } else if (ctrl->kind == HWND__::kComboBox && !afxwnd::isDropList(ctrl)) {
        // No entry matches: the text stands in the edit part alone.
        ctrl->curSel = -1;
        ctrl->text = value.str();
    } else if (ctrl->kind == HWND__::kListBox) {
        ctrl->curSel = -1;
    }
}

void exchangeBoxIndex(CDataExchange* pDX, int id, int& index) {
    HWND ctrl = pDX->PrepareCtrl(id);
    if (!ctrl) return;
    if (pDX->m_bSaveAndValidate) index = ctrl->curSel;
    else afxwnd::setCurSel(ctrl, index);
}

}  // namespace

void DDX_CBString(CDataExchange* pDX, int id, CString& value) { exchangeBoxString(pDX, id, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value) {
    exchangeBoxString(pDX, id, value, true);
}
void DDX_CBIndex(CDataExchange* pDX, int id, int& index) { exchangeBoxIndex(pDX, id, index); }
void DDX_LBString(CDataExchange* pDX, int id, CString& value) { exchangeBoxString(pDX, id, value, false); }
void DDX_LBIndex(CDataExchange* pDX, int id, int& index) { exchangeBoxIndex(pDX, id, index); }

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // Both tests come before PrepareCtrl, so a pass with nothing to attach leaves m_idLastControl
    // as it was.
    if (control.GetSafeHwnd()) return;
    if (pDX->m_bSaveAndValidate) return;
    HWND ctrl = pDX->PrepareCtrl(id);
    if (ctrl) control.SubclassWindow(ctrl);
}

namespace {

// The range checks: on save only, and only while the exchange has not failed.
template <typename T>
void checkIntegerRange(CDataExchange* pDX, T value, T minVal, T maxVal, const wchar_t* format) {
    // After a failed DDX_Text the variable still holds its old value; testing that would bring up
    // a second message about a number the user did not type. Both bounds are allowed values.
    if (!pDX->m_bSaveAndValidate || pDX->Failed()) return;
    if (value < minVal || value > maxVal) {
        CString m;
        m.Format(format, minVal, maxVal);
        failWith(pDX, m);
    }
}

void checkRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits) {
    if (!pDX->m_bSaveAndValidate || pDX->Failed()) return;
    if (value < minVal || value > maxVal) {
        CString m = L"Please enter a number between ";
        m += afxFormatDouble(minVal, digits);
        m += L" and ";
        m += afxFormatDouble(maxVal, digits);
        m += L".";
        failWith(pDX, m);
    }
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    checkIntegerRange(pDX, value, minVal, maxVal, L"Please enter an integer between %d and %d.");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    checkIntegerRange(pDX, value, minVal, maxVal, L"Please enter an integer between %u and %u.");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    checkIntegerRange(pDX, value, minVal, maxVal, L"Please enter an integer between %ld and %ld.");
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    checkRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
    checkRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}

// Works on the control of the preceding DDX_ call. Loading stores the limit in the control, where
// CDialogDriver::type cuts longer input and treats 0 as no limit; saving checks the length again,
// since text can also be set without typing.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (pDX->Failed()) return;
    HWND dlg = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetSafeHwnd() : nullptr;
    HWND ctrl = afxwnd::findChild(dlg, pDX->m_idLastControl);
    if (!pDX->m_bSaveAndValidate) {
        if (ctrl) ctrl->limitText = maxChars > 0 ? maxChars : 0;
        return;
    }
    if (value.GetLength() > maxChars) {
        CString m;
        m.Format(L"Please enter no more than %d characters.", maxChars);
        failWith(pDX, m);
    }
}
