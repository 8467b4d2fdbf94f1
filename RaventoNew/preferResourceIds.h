// Resource ids of the settings sheet as the resource module txtpack_de
// holds them: page templates, control ids and strings. The module carries
// no resources itself; the numbers must match the resource module's.
#pragma once

// Page templates.
#define IDD_PREFER_DISPLAY 6125
#define IDD_PREFER_INSULATION 6126
#define IDD_PREFER_LENGTHS 6128
#define IDD_PREFER_DATABASE 6129
#define IDD_PREFER_TEXT 6130
#define IDD_PREFER_PRESSURE 6132

// Controls; several pages use the same ids for different meanings.
#define IDC_PREFER_1020 1020
#define IDC_PREFER_2058 2058
#define IDC_PREFER_2059 2059
#define IDC_PREFER_2060 2060
#define IDC_PREFER_2061 2061
#define IDC_PREFER_2062 2062
#define IDC_PREFER_2063 2063
#define IDC_PREFER_2064 2064
#define IDC_PREFER_2065 2065
#define IDC_PREFER_2066 2066
#define IDC_PREFER_2085 2085
#define IDC_PREFER_2086 2086
#define IDC_PREFER_2087 2087
#define IDC_PREFER_3081 3081
#define IDC_PREFER_3082 3082
#define IDC_PREFER_3083 3083
#define IDC_PREFER_3084 3084
#define IDC_PREFER_3085 3085
#define IDC_PREFER_4846 4846
#define IDC_PREFER_8057 8057

// The sheet's help command.
#define IDC_PREFER_HELP 9
