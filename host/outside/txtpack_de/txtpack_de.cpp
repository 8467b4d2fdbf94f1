// txtpack_de: the German texts and dialog templates of the preferences
// sheet. The module holds resources only; the dialog layer reads them
// through the exported resource section.
#include "mfc/afxconst.h"
#include "mfc/ressection.h"
#include "outside/txtpack_de/txtpackIds.h"

namespace {

// The controls, after the statements of a resource script. `extra` adds
// styles; WS_GROUP starts a new group (of radios, and of tab stops).
constexpr AfxResControl label(const wchar_t* text) { return {IDC_STATIC, L"STATIC", WS_GROUP, text}; }
// WS_GROUP on each edit also ends a radio group listed before it: in kInsulation, edit 3081 closes
// the group that runs from 2063 to 2058. `extra` is OR-ed in, so it can add a style but not take
// one away.
constexpr AfxResControl edit(unsigned id, unsigned extra = 0) {
    return {id, L"EDIT", WS_TABSTOP | WS_GROUP | extra, L""};
}
// The caller chooses the combo type: CBS_DROPDOWN lets the user type a value, CBS_DROPDOWNLIST
// restricts the choice to the list. The template carries no entries, so the list has to be filled
// at run time.
constexpr AfxResControl combo(unsigned id, unsigned style) {
    return {id, L"COMBOBOX", style | WS_TABSTOP | WS_GROUP, L""};
}
// The frame takes no tab stop. Its WS_GROUP closes the radios listed before it, which is why the
// radios inside the frame need a WS_GROUP of their own.
constexpr AfxResControl groupBox(unsigned id, const wchar_t* text) {
    return {id, L"BUTTON", BS_GROUPBOX | WS_GROUP, text};
}
// An auto radio button clears the others of its group when chosen, so the first radio of each set
// must pass WS_GROUP as `extra`. Without it the set would merge with the controls before it.
constexpr AfxResControl radio(unsigned id, const wchar_t* text, unsigned extra = 0) {
    return {id, L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | extra, text};
}
constexpr AfxResControl check(unsigned id, const wchar_t* text, unsigned extra = 0) {
    return {id, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | extra, text};
}
constexpr AfxResControl button(unsigned id, const wchar_t* text, unsigned extra = 0) {
    return {id, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | extra, text};
}

// Radio groups list their radios in the order of the values they stand for.
const AfxResControl kDisplay[] = {
    label(L"Darstellung der Bauteile:"),
    radio(IDC_2059, L"als 3D-Körper", WS_GROUP),
    radio(IDC_2060, L"als Symbol"),
    groupBox(IDC_1020, L"2D-Darstellung"),
    radio(IDC_2064, L"mit 2D-Symbol", WS_GROUP),
    radio(IDC_2065, L"ohne 2D-Symbol"),
};

// The six thickness radios form one group and the three graphic radios another. A radio's value is
// its position, not its id: 2063 stands for 0, 2060 for 1 and 2058 for 5, so subtracting the first
// id would give wrong values.
const AfxResControl kInsulation[] = {
    check(IDC_4846, L"Dämmung darstellen", WS_GROUP),
    groupBox(IDC_1020, L"Dämmdicke"),
    radio(IDC_2063, L"frei (mm):", WS_GROUP),
    radio(IDC_2060, L"nach Nennweite"),
    radio(IDC_2061, L"50 %"),
    radio(IDC_2062, L"100 %"),
    radio(IDC_2064, L"nach Vorgabe (mm):"),
    radio(IDC_2058, L"nach Datenbank"),
    edit(IDC_3081),
    label(L"Grafik:"),
    radio(IDC_2059, L"Umriss", WS_GROUP),
    radio(IDC_2065, L"Schraffur"),
    radio(IDC_2066, L"Umriss und Schraffur"),
    label(L"Layer der Dämmung:"),
    edit(IDC_3082),
    button(IDC_8057, L"Layer...", WS_GROUP),
};

// List order sets the tab order and does not follow the ids: the minimum length, 3085, comes
// directly after the maximum, 3081.
const AfxResControl kLengths[] = {
    label(L"Maximale Länge (mm):"),
    edit(IDC_3081),
    label(L"Minimale Länge (mm):"),
    edit(IDC_3085),
    label(L"Drehwinkel (Grad):"),
    edit(IDC_3082),
    label(L"Teillänge (mm):"),
    edit(IDC_3083),
    label(L"SURFTAB:"),
    edit(IDC_3084),
};

// Combo 4055 takes its five choices from kStrings below. The colour combo is drawn by its owner,
// and CBS_HASSTRINGS makes it keep the item texts as well, so they can still be read back.
const AfxResControl kDatabase[] = {
    label(L"Benutzerdatenbank:"),
    edit(IDC_3081),
    button(IDC_8057, L"...", WS_GROUP),
    label(L"Ordner der Benutzerdatenbank:"),
    edit(IDC_3082),
    button(IDC_8058, L"...", WS_GROUP),
    button(IDC_8069, L"Info", WS_GROUP),
    label(L"Auswahl:"),
    combo(IDC_4055, CBS_DROPDOWN),
    check(IDC_4846, L"Datenbank beim Start lesen", WS_GROUP),
    check(IDC_4849, L"Option 26"),
    check(IDC_4850, L"Option 29"),
    check(IDC_4851, L"Option 30"),
    check(IDC_4852, L"Option 31"),
    check(IDC_4853, L"Option 32"),
    check(IDC_4854, L"Darstellung aus der Datenbank"),
    check(IDC_4855, L"Datenbank verwenden"),
    check(IDC_4856, L"Grafik 2"),
    check(IDC_4857, L"Grafik 3"),
    check(IDC_4858, L"Lokale Datenbank verwenden"),
    label(L"Farbe:"),
    combo(IDC_4041, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS),
    label(L"Linientyp:"),
    combo(IDC_4056, CBS_DROPDOWNLIST),
    check(IDC_4859, L"Globaler Ordner", WS_GROUP),
};

// Ids repeat between pages: 4055 is a text style here but the choice list on the database page, so
// a control can be identified only together with its page.
const AfxResControl kText[] = {
    label(L"Name:"),
    edit(IDC_3081),
    label(L"Textstil:"),
    combo(IDC_4055, CBS_DROPDOWN),
    label(L"Texthöhe (mm):"),
    combo(IDC_4056, CBS_DROPDOWN),
    label(L"Breitenfaktor:"),
    edit(IDC_3082),
    label(L"Zweiter Textstil:"),
    combo(IDC_4057, CBS_DROPDOWN),
    label(L"Zweite Texthöhe (mm):"),
    combo(IDC_4058, CBS_DROPDOWN),
    label(L"Zweiter Breitenfaktor:"),
    edit(IDC_3083),
    label(L"Texthöhe in der Zeichnung:"),
    edit(IDC_3084, ES_READONLY),
    check(IDC_4850, L"Texte ausrichten", WS_GROUP),
    button(IDC_8057, L"Importieren...", WS_GROUP),
    button(IDC_8058, L"Exportieren..."),
};

// Edit 3081 and the label after it end the first group of five radios, where 2062 has position 3.
// The test radios then count from 0 again at 2085.
const AfxResControl kPressure[] = {
    label(L"Druckstufe:"),
    radio(IDC_2059, L"PN 6", WS_GROUP),
    radio(IDC_2060, L"PN 10"),
    radio(IDC_2061, L"PN 16"),
    radio(IDC_2062, L"frei:"),
    radio(IDC_2063, L"nach Vorgabe"),
    edit(IDC_3081),
    label(L"Prüfung:"),
    radio(IDC_2085, L"keine", WS_GROUP),
    radio(IDC_2086, L"einfach"),
    radio(IDC_2087, L"vollständig"),
};

// Works on true arrays only; a pointer would compile and give a wrong count. kPressure, for
// example, yields 11.
#define COUNT(a) static_cast<unsigned>(sizeof(a) / sizeof((a)[0]))

// Ids 6127 and 6131 are absent, so a page's index is not its id minus 6125: the lengths page,
// 6128, is entry 2. Pages have to be found by comparing ids.
const AfxResDialog kDialogs[] = {
    {IDD_PAGE_DISPLAY, L"Darstellung", 0, kDisplay, COUNT(kDisplay)},
    {IDD_PAGE_INSULATION, L"Dämmung", 0, kInsulation, COUNT(kInsulation)},
    {IDD_PAGE_LENGTHS, L"Längen", 0, kLengths, COUNT(kLengths)},
    {IDD_PAGE_DATABASE, L"Datenbank", 0, kDatabase, COUNT(kDatabase)},
    {IDD_PAGE_TEXT, L"Texte", 0, kText, COUNT(kText)},
    {IDD_PAGE_PRESSURE, L"Druck", 0, kPressure, COUNT(kPressure)},
};

// These numbers must stay equal to the range IDS_CHOICE_FIRST to IDS_CHOICE_LAST, which is written
// out separately in the id header.
const AfxResString kStrings[] = {
    {4200, L"Standard"},
    {4201, L"Benutzer"},
    {4202, L"Projekt"},
    {4203, L"Firma"},
    {4204, L"Netzwerk"},
};

// The counts come from the tables, so a new page or string needs no change here. Everything it
// points to has static storage and lives as long as the module stays loaded.
const AfxResSection kSection = {
    AFX_RESOURCE_SECTION_VERSION, L"txtpack_de", kDialogs, COUNT(kDialogs), kStrings, COUNT(kStrings),
};

}  // namespace

// C linkage and default visibility keep the name findable by a run-time lookup. The caller gets a
// pointer into this module: it must not free it or use it after unloading.
extern "C" __attribute__((visibility("default"))) const AfxResSection* ZarnResourceSection() {
    return &kSection;
}

// The mark of the suite's language modules: the language id in the low
// 16 bits, the language (LCID) above it.
extern "C" __attribute__((visibility("default"))) unsigned int DIIMain() {
    // Gives 0x04075A52: 0x0407 shifted up by 16 bits, with 0x5A52 below it.
    return (TXTPACK_LANGUAGE_LCID << 16) | TXTPACK_LANGUAGE_ID;
}
