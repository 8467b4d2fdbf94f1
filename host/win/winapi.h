// The Windows boundary at a glance.
#pragma once
#include "win/com.h"
#include "win/environment.h"
#include "win/safeFile.h"
#include "win/filesys.h"
#include "win/library.h"
#include "win/registry.h"
#include "win/wintypes.h"
