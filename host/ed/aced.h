// The editor family at a glance.
#pragma once
#include "ed/alerts.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "ed/grread.h"
#include "ed/input.h"
#include "ed/script.h"
#include "ed/sysvar.h"
#include "ed/visualstyle.h"
#include "ed/textbox.h"
