// The dialog layer at one include: windows, controls, message maps, data
// exchange, dialogs, resources and message boxes.
#pragma once
#include "mfc/afxconst.h"
#include "mfc/cobject.h"
#include "mfc/controls.h"
#include "mfc/cdialog.h"
#include "mfc/cstring.h"
#include "mfc/cwnd.h"
#include "mfc/ddx.h"
#include "mfc/gdi.h"
#include "mfc/msgbox.h"
#include "mfc/msgmap.h"
#include "mfc/resources.h"

#ifndef afx_msg
#define afx_msg
#endif
