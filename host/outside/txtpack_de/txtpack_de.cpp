// txtpack_de: the German texts and dialog templates of the preferences
// sheet. The module holds resources only; the dialog layer reads them
// through the exported resource section.
#include "mfc/afxconst.h"
#include "mfc/ressection.h"
#include "outside/txtpack_de/txtpackIds.h"

#define AR (BS_AUTORADIOBUTTON | WS_TABSTOP)
#define ARG (BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP)
#define CHK (BS_AUTOCHECKBOX | WS_TABSTOP)
#define CHKG (BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP)
#define PUSH (BS_PUSHBUTTON | WS_TABSTOP)
#define PUSHG (BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP)
#define EDITG (WS_TABSTOP | WS_GROUP)
#define LABEL (WS_GROUP)
#define BOX (BS_GROUPBOX | WS_GROUP)

namespace {

const wchar_t kButton[] = L"BUTTON";
const wchar_t kEdit[] = L"EDIT";
const wchar_t kStatic[] = L"STATIC";
const wchar_t kCombo[] = L"COMBOBOX";

// Radio groups list their radios in the order of the values they stand for.
const AfxResControl kDisplay[] = {
    {IDC_STATIC, kStatic, LABEL, L"Darstellung der Bauteile:"},
    {IDC_2059, kButton, ARG, L"als 3D-Körper"},
    {IDC_2060, kButton, AR, L"als Symbol"},
    {IDC_1020, kButton, BOX, L"2D-Darstellung"},
    {IDC_2064, kButton, ARG, L"mit 2D-Symbol"},
    {IDC_2065, kButton, AR, L"ohne 2D-Symbol"},
};

const AfxResControl kInsulation[] = {
    {IDC_4846, kButton, CHKG, L"Dämmung darstellen"},
    {IDC_1020, kButton, BOX, L"Dämmdicke"},
    {IDC_2063, kButton, ARG, L"frei (mm):"},
    {IDC_2060, kButton, AR, L"nach Nennweite"},
    {IDC_2061, kButton, AR, L"50 %"},
    {IDC_2062, kButton, AR, L"100 %"},
    {IDC_2064, kButton, AR, L"nach Vorgabe (mm):"},
    {IDC_2058, kButton, AR, L"nach Datenbank"},
    {IDC_3081, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Grafik:"},
    {IDC_2059, kButton, ARG, L"Umriss"},
    {IDC_2065, kButton, AR, L"Schraffur"},
    {IDC_2066, kButton, AR, L"Umriss und Schraffur"},
    {IDC_STATIC, kStatic, LABEL, L"Layer der Dämmung:"},
    {IDC_3082, kEdit, EDITG, L""},
    {IDC_8057, kButton, PUSHG, L"Layer..."},
};

const AfxResControl kLengths[] = {
    {IDC_STATIC, kStatic, LABEL, L"Maximale Länge (mm):"},
    {IDC_3081, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Minimale Länge (mm):"},
    {IDC_3085, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Drehwinkel (Grad):"},
    {IDC_3082, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Teillänge (mm):"},
    {IDC_3083, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"SURFTAB:"},
    {IDC_3084, kEdit, EDITG, L""},
};

const AfxResControl kDatabase[] = {
    {IDC_STATIC, kStatic, LABEL, L"Benutzerdatenbank:"},
    {IDC_3081, kEdit, EDITG, L""},
    {IDC_8057, kButton, PUSHG, L"..."},
    {IDC_STATIC, kStatic, LABEL, L"Ordner der Benutzerdatenbank:"},
    {IDC_3082, kEdit, EDITG, L""},
    {IDC_8058, kButton, PUSHG, L"..."},
    {IDC_8069, kButton, PUSHG, L"Info"},
    {IDC_STATIC, kStatic, LABEL, L"Auswahl:"},
    {IDC_4055, kCombo, CBS_DROPDOWN | WS_TABSTOP | WS_GROUP, L""},
    {IDC_4846, kButton, CHKG, L"Datenbank beim Start lesen"},
    {IDC_4849, kButton, CHK, L"Option 26"},
    {IDC_4850, kButton, CHK, L"Option 29"},
    {IDC_4851, kButton, CHK, L"Option 30"},
    {IDC_4852, kButton, CHK, L"Option 31"},
    {IDC_4853, kButton, CHK, L"Option 32"},
    {IDC_4854, kButton, CHK, L"Darstellung aus der Datenbank"},
    {IDC_4855, kButton, CHK, L"Datenbank verwenden"},
    {IDC_4856, kButton, CHK, L"Grafik 2"},
    {IDC_4857, kButton, CHK, L"Grafik 3"},
    {IDC_4858, kButton, CHK, L"Lokale Datenbank verwenden"},
    {IDC_STATIC, kStatic, LABEL, L"Farbe:"},
    {IDC_4041, kCombo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_TABSTOP | WS_GROUP, L""},
    {IDC_STATIC, kStatic, LABEL, L"Linientyp:"},
    {IDC_4056, kCombo, CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP, L""},
    {IDC_4859, kButton, CHKG, L"Globaler Ordner"},
};

const AfxResControl kText[] = {
    {IDC_STATIC, kStatic, LABEL, L"Name:"},
    {IDC_3081, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Textstil:"},
    {IDC_4055, kCombo, CBS_DROPDOWN | WS_TABSTOP | WS_GROUP, L""},
    {IDC_STATIC, kStatic, LABEL, L"Texthöhe (mm):"},
    {IDC_4056, kCombo, CBS_DROPDOWN | WS_TABSTOP | WS_GROUP, L""},
    {IDC_STATIC, kStatic, LABEL, L"Breitenfaktor:"},
    {IDC_3082, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Zweiter Textstil:"},
    {IDC_4057, kCombo, CBS_DROPDOWN | WS_TABSTOP | WS_GROUP, L""},
    {IDC_STATIC, kStatic, LABEL, L"Zweite Texthöhe (mm):"},
    {IDC_4058, kCombo, CBS_DROPDOWN | WS_TABSTOP | WS_GROUP, L""},
    {IDC_STATIC, kStatic, LABEL, L"Zweiter Breitenfaktor:"},
    {IDC_3083, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Texthöhe in der Zeichnung:"},
    {IDC_3084, kEdit, EDITG | ES_READONLY, L""},
    {IDC_4850, kButton, CHKG, L"Texte ausrichten"},
    {IDC_8057, kButton, PUSHG, L"Importieren..."},
    {IDC_8058, kButton, PUSH, L"Exportieren..."},
};

const AfxResControl kPressure[] = {
    {IDC_STATIC, kStatic, LABEL, L"Druckstufe:"},
    {IDC_2059, kButton, ARG, L"PN 6"},
    {IDC_2060, kButton, AR, L"PN 10"},
    {IDC_2061, kButton, AR, L"PN 16"},
    {IDC_2062, kButton, AR, L"frei:"},
    {IDC_2063, kButton, AR, L"nach Vorgabe"},
    {IDC_3081, kEdit, EDITG, L""},
    {IDC_STATIC, kStatic, LABEL, L"Prüfung:"},
    {IDC_2085, kButton, ARG, L"keine"},
    {IDC_2086, kButton, AR, L"einfach"},
    {IDC_2087, kButton, AR, L"vollständig"},
};

#define COUNT(a) static_cast<unsigned>(sizeof(a) / sizeof((a)[0]))

const AfxResDialog kDialogs[] = {
    {IDD_PAGE_DISPLAY, L"Darstellung", 0, kDisplay, COUNT(kDisplay)},
    {IDD_PAGE_INSULATION, L"Dämmung", 0, kInsulation, COUNT(kInsulation)},
    {IDD_PAGE_LENGTHS, L"Längen", 0, kLengths, COUNT(kLengths)},
    {IDD_PAGE_DATABASE, L"Datenbank", 0, kDatabase, COUNT(kDatabase)},
    {IDD_PAGE_TEXT, L"Texte", 0, kText, COUNT(kText)},
    {IDD_PAGE_PRESSURE, L"Druck", 0, kPressure, COUNT(kPressure)},
};

const AfxResString kStrings[] = {
    {4200, L"Standard"},
    {4201, L"Benutzer"},
    {4202, L"Projekt"},
    {4203, L"Firma"},
    {4204, L"Netzwerk"},
};

const AfxResSection kSection = {
    AFX_RESOURCE_SECTION_VERSION, L"txtpack_de", kDialogs, COUNT(kDialogs), kStrings, COUNT(kStrings),
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const AfxResSection* ZarnResourceSection() {
    return &kSection;
}

// The mark of the suite's language modules: the language id in the low
// 16 bits, the language (LCID) above it.
extern "C" __attribute__((visibility("default"))) unsigned int DIIMain() {
    return (TXTPACK_LANGUAGE_LCID << 16) | TXTPACK_LANGUAGE_ID;
}
