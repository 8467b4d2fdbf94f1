// The system registry at a glance: its dictionaries, the class dictionary and
// the abort handler tests install to observe acrx_abort ("Class mismatch").
#pragma once
#include "rx/rxclass_impl.h"
#include "rx/rxdict.h"
#include "rx/rxservice.h"
