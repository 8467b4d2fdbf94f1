// Names of the drawing parameter records under ZRN_DICT and their aliases in
// the data file PrefData.dat. Stored drawings and the data file rely on them.
#pragma once
#include "ut/adesk.h"

#define ZRN_DICT_NAME ACRX_T("ZRN_DICT")

#define REC_MRVPARAMETER ACRX_T("ZRN_MRVPARAMETER")
#define REC_MRVGRAPHICS ACRX_T("ZRN_MRVDRAPHICSPARAMETER")
#define REC_MRVDATABASE ACRX_T("ZRN_MRVPARAMETERDATABASE")
#define REC_MRVDATABASE1 ACRX_T("ZRN_MRVPARAMETERDATABASE1")
#define REC_TEXTSETTINGS ACRX_T("ZRN_TEXTSETTINGS2002")
#define REC_TEXTLAYERCLASSIC ACRX_T("ZRN_TEXTLAYERCLASSIC2002")
#define REC_TEXTLAYERPROF ACRX_T("ZRN_TEXTLAYERPROF2002")

#define ALIAS_MRV ACRX_T("XRecNameMRV")
#define ALIAS_MRVGRAPHICS ACRX_T("XRecNameMRVGraphics")
#define ALIAS_TEXTSETTINGS ACRX_T("XRecNameTS")
#define ALIAS_MRVDATABASE ACRX_T("XRecNameMRVDATABASE")

// The alias of an aliased record, or null.
const ACHAR* prefDataAliasOf(const ACHAR* record);

// Keys of the layer-name service for the insulation layer and the part layer.
#define LAYER_KEY_INSULATION ACRX_T("8.99.0.0.1")
#define LAYER_KEY_PART ACRX_T("8.99.0.0.2")
