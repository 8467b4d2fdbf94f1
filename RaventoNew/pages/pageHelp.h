// The help of the sheet's pages: the help file root\WIN\SMP\mrv_v3x.hlp with
// the page's topic. Without an installation root there is no help file and
// nothing is called.
#pragma once
#include "ut/adesk.h"

void showPreferencePageHelp(const ACHAR* topic);
