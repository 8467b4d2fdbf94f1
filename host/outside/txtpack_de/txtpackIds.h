// The resource ids of the German resource module of the preferences sheet:
// dialog templates, control ids and strings. The preferences module keeps
// its own copy of these numbers (modules never include each other's headers).
#pragma once

// Dialog templates, one per page of the settings sheet.
#define IDD_PAGE_DISPLAY 6125     // display
#define IDD_PAGE_INSULATION 6126  // insulation
#define IDD_PAGE_LENGTHS 6128     // lengths
#define IDD_PAGE_DATABASE 6129    // user database
#define IDD_PAGE_TEXT 6130        // text settings
#define IDD_PAGE_PRESSURE 6132    // pressure

// Controls (several pages use the same ids for different meanings).
#define IDC_1020 1020
#define IDC_2058 2058
#define IDC_2059 2059
#define IDC_2060 2060
#define IDC_2061 2061
#define IDC_2062 2062
#define IDC_2063 2063
#define IDC_2064 2064
#define IDC_2065 2065
#define IDC_2066 2066
#define IDC_2085 2085
#define IDC_2086 2086
#define IDC_2087 2087
#define IDC_3081 3081
#define IDC_3082 3082
#define IDC_3083 3083
#define IDC_3084 3084
#define IDC_3085 3085
#define IDC_4041 4041
#define IDC_4055 4055
#define IDC_4056 4056
#define IDC_4057 4057
#define IDC_4058 4058
#define IDC_4846 4846
#define IDC_4849 4849
#define IDC_4850 4850
#define IDC_4851 4851
#define IDC_4852 4852
#define IDC_4853 4853
#define IDC_4854 4854
#define IDC_4855 4855
#define IDC_4856 4856
#define IDC_4857 4857
#define IDC_4858 4858
#define IDC_4859 4859
#define IDC_8057 8057
#define IDC_8058 8058
#define IDC_8069 8069

// The five choices of the database page's combo 4055.
#define IDS_CHOICE_FIRST 4200
#define IDS_CHOICE_LAST 4204

// What DIIMain answers in its low 16 bits: the suite's language modules.
#define TXTPACK_LANGUAGE_ID 0x5A52u
// The language in the high 16 bits (German).
#define TXTPACK_LANGUAGE_LCID 0x0407u
