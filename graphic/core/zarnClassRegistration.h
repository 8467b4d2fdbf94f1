// Registration of the module's entity classes with the host's class
// dictionary, and the names every one of them registers.
#pragma once
#include "rx/rxobject.h"

// DWG version, maintenance release and application-name text of every entity
// class of the module. The text keeps the _T( ... ) around the name: the
// drawing files written so far carry it so.
constexpr int kZarnDwgVersion = 33;
constexpr int kZarnMaintenanceVersion = 125;
constexpr const ACHAR* kZarnClassAppName = L"_T(\"D.E.D.O. Vovuredu RidA,Tarnwerk\")";
// Erase, transform, colour, layer, linetype, linetype scale, visibility,
// cloning, lineweight, plot style and material changes allowed on proxies.
constexpr int kZarnPartProxyFlags = 0xBFF;

// Registers a class unless its descriptor is already set. When it is set and
// the class dictionary holds the name: the same descriptor means nothing to
// do, another one stops the host with "Class mismatch".
void zarnRegisterClass(AcRxClass*& descriptor, const ACHAR* className, const ACHAR* parentName,
                       int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName);
