// The resource section of a resource module: plain C tables that the module
// exports through one function, so the dialog layer can read its dialog
// templates and string table the way a host reads a DLL's resources.
// Resource modules include only this header.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// One control of a dialog template, in tab order.
struct AfxResControl {
    unsigned int id;
    const wchar_t* className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX" or a custom class
    unsigned int style;        // WS_GROUP, WS_TABSTOP, WS_DISABLED, BS_..., CBS_..., ES_...
    const wchar_t* text;       // initial text (labels, buttons, edits)
};

struct AfxResDialog {
    unsigned int id;
    const wchar_t* caption;
    unsigned int style;
    const struct AfxResControl* controls;
    unsigned int controlCount;
};

struct AfxResString {
    unsigned int id;
    const wchar_t* text;
};

struct AfxResSection {
    unsigned int version;      // AFX_RESOURCE_SECTION_VERSION
    const wchar_t* moduleName;  // e.g. "txtpack_de"
    const struct AfxResDialog* dialogs;
    unsigned int dialogCount;
    const struct AfxResString* strings;
    unsigned int stringCount;
};

typedef const struct AfxResSection* (*AfxResSectionFn)(void);

#ifdef __cplusplus
}
#endif

#define AFX_RESOURCE_SECTION_VERSION 1u
// The exported function of a resource module that answers its section.
#define AFX_RESOURCE_SECTION_SYMBOL "ZarnResourceSection"
