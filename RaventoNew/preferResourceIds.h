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

// Controls of the database and the text page.
#define IDC_PREFER_4041 4041
#define IDC_PREFER_4055 4055
#define IDC_PREFER_4056 4056
#define IDC_PREFER_4057 4057
#define IDC_PREFER_4058 4058
#define IDC_PREFER_4849 4849
#define IDC_PREFER_4850 4850
#define IDC_PREFER_4851 4851
#define IDC_PREFER_4852 4852
#define IDC_PREFER_4853 4853
#define IDC_PREFER_4854 4854
#define IDC_PREFER_4855 4855
#define IDC_PREFER_4856 4856
#define IDC_PREFER_4857 4857
#define IDC_PREFER_4858 4858
#define IDC_PREFER_4859 4859
#define IDC_PREFER_8058 8058
#define IDC_PREFER_8069 8069

// The choices of item 14 on the database page.
#define IDS_PREFER_CHOICE_FIRST 4200
#define IDS_PREFER_CHOICE_LAST 4204
