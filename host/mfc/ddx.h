// Dialog data exchange: DDX_ moves a member into its control (loading) or
// back (saving, with validation); DDV_ checks a saved value. A value that
// does not parse shows the standard message, fails the exchange and puts
// the focus on the control; UpdateData then answers FALSE.
//
// Differs from MFC: a failed exchange does not unwind DoDataExchange with an
// exception (nothing may cross a module boundary as an exception); every
// later DDX_ and DDV_ call of that exchange does nothing instead.
#pragma once
#include "mfc/cstring.h"
#include "mfc/cwnd.h"

class ARXHOST_API CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    UINT m_idLastControl;
    BOOL m_bEditLastControl;

    // The control of an id, or null (with a message, failing the exchange).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Marks the exchange failed and moves the focus to the last control.
    void Fail();
    BOOL Failed() const { return m_bFailed; }
    BOOL Succeeded() const { return !m_bFailed; }

private:
    BOOL m_bFailed;
};

ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, int& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, UINT& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, long& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, short& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, BYTE& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, double& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, float& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, CString& value);
ARXHOST_API void DDX_Text(CDataExchange* pDX, int id, LPTSTR value, int maxLength);
ARXHOST_API void DDX_Check(CDataExchange* pDX, int id, int& value);
// id is the first radio of a group (the one with WS_GROUP); value is the
// index of the checked radio among the group's radios, -1 for none.
ARXHOST_API void DDX_Radio(CDataExchange* pDX, int id, int& value);
ARXHOST_API void DDX_CBString(CDataExchange* pDX, int id, CString& value);
ARXHOST_API void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value);
ARXHOST_API void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
ARXHOST_API void DDX_LBString(CDataExchange* pDX, int id, CString& value);
ARXHOST_API void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
// Attaches the member object to the control (once, when loading).
ARXHOST_API void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

ARXHOST_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
ARXHOST_API void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
ARXHOST_API void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
ARXHOST_API void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
ARXHOST_API void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
ARXHOST_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

// The parse and format rules of DDX_Text, for callers that need them alone.
// An integer: optional blanks, an optional sign, digits, optional blanks.
ARXHOST_API bool afxParseInteger(const wchar_t* text, long long& value);
// A number: optional blanks, a decimal number with an optional exponent,
// optional blanks; no "inf", "nan" or hexadecimal forms.
ARXHOST_API bool afxParseDouble(const wchar_t* text, double& value);
// "%.*g" with the type's digits: 125.0 gives "125", 0.1 gives "0.1".
ARXHOST_API CString afxFormatDouble(double value, int digits);

// The standard messages of a failed exchange.
#define AFX_MSG_PARSE_INT L"Please enter an integer."
#define AFX_MSG_PARSE_UINT L"Please enter a positive integer."
#define AFX_MSG_PARSE_REAL L"Please enter a number."
#define AFX_MSG_PARSE_BYTE L"Please enter an integer between 0 and 255."
