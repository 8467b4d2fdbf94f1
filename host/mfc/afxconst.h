// The window, control and dialog constants the dialog layer understands:
// styles, notification codes, command ids, message-box types and answers.
// Values are the familiar ones, so templates read like resource scripts.
#pragma once
#include "win/wintypes.h"

// Window styles.
#define WS_TABSTOP 0x00010000u
#define WS_GROUP 0x00020000u
#define WS_DISABLED 0x08000000u
#define WS_VISIBLE 0x10000000u
#define WS_CHILD 0x40000000u

// Button styles (the low four bits are the button's kind).
#define BS_PUSHBUTTON 0x0u
#define BS_DEFPUSHBUTTON 0x1u
#define BS_CHECKBOX 0x2u
#define BS_AUTOCHECKBOX 0x3u
#define BS_RADIOBUTTON 0x4u
#define BS_3STATE 0x5u
#define BS_AUTO3STATE 0x6u
#define BS_GROUPBOX 0x7u
#define BS_AUTORADIOBUTTON 0x9u
#define BS_TYPEMASK 0xFu

// Edit styles.
#define ES_READONLY 0x0800u
#define ES_NUMBER 0x2000u

// Combo box styles.
#define CBS_SIMPLE 0x1u
#define CBS_DROPDOWN 0x2u
#define CBS_DROPDOWNLIST 0x3u
#define CBS_OWNERDRAWFIXED 0x10u
#define CBS_OWNERDRAWVARIABLE 0x20u
#define CBS_SORT 0x100u
#define CBS_HASSTRINGS 0x200u

// List box styles.
#define LBS_SORT 0x2u

// Button states.
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

// Notification codes sent to the parent with WM_COMMAND.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// Combo and list box results.
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Dialog and command ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDC_STATIC 0xFFFFu
// The sheet's Apply button.
#define ID_APPLY_NOW 0x3021u

// Window messages the dialog layer routes through message maps.
#define WM_DESTROY 0x0002u
#define WM_SETREDRAW 0x000Bu
#define WM_CLOSE 0x0010u
#define WM_ENDSESSION 0x0016u
#define WM_CANCELMODE 0x001Fu
#define WM_HELP 0x0053u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8

// Message-box types and options.
#define MB_OK 0x0u
#define MB_OKCANCEL 0x1u
#define MB_ABORTRETRYIGNORE 0x2u
#define MB_YESNOCANCEL 0x3u
#define MB_YESNO 0x4u
#define MB_RETRYCANCEL 0x5u
#define MB_TYPEMASK 0xFu
#define MB_ICONHAND 0x10u
#define MB_ICONSTOP 0x10u
#define MB_ICONERROR 0x10u
#define MB_ICONQUESTION 0x20u
#define MB_ICONEXCLAMATION 0x30u
#define MB_ICONWARNING 0x30u
#define MB_ICONINFORMATION 0x40u
#define MB_ICONASTERISK 0x40u
#define MB_DEFBUTTON1 0x000u
#define MB_DEFBUTTON2 0x100u
#define MB_DEFBUTTON3 0x200u
#define MB_DEFMASK 0xF00u

// Property-sheet flags (the sheet header's dwFlags).
#define PSH_DEFAULT 0x0000u
#define PSH_HASHELP 0x0200u
#define PSH_NOAPPLYNOW 0x0080u
#define PSH_PROPTITLE 0x0001u
// Property-page flags.
#define PSP_DEFAULT 0x0000u
#define PSP_USETITLE 0x0008u
#define PSP_HASHELP 0x0020u

// Colours.
typedef DWORD COLORREF;
#ifndef RGB
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)((rgb) & 0xFF))
#define GetGValue(rgb) ((BYTE)(((rgb) >> 8) & 0xFF))
#define GetBValue(rgb) ((BYTE)(((rgb) >> 16) & 0xFF))
#endif

// What WM_HELP carries (F1 on a control).
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    struct {
        LONG x;
        LONG y;
    } MousePos;
};
typedef HELPINFO* LPHELPINFO;

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPCTSTR)((ULONG_PTR)((WORD)(i))))
#endif
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
