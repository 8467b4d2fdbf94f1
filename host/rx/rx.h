// The run-time layer at a glance: classes, dictionaries, modules, services.
#pragma once
#include "rx/rxapp.h"
#include "rx/rxdict.h"
#include "rx/rxdlinker.h"
#include "rx/rxobject.h"
#include "rx/rxregistry.h"
#include "rx/rxservice.h"
#include "rx/hostreset.h"
