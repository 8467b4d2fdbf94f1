// Property sheets and pages, and the common file and colour dialogs.
#pragma once
#include "mfc/afxwin.h"
#include "mfc/commondlg.h"
#include "mfc/propsheet.h"
