// Not a module: it has no acrxEntryPoint.
extern "C" int rxnoentryValue() { return 1; }
