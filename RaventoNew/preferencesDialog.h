// The settings sheet as the dialog slots run it.
#pragma once
#include "RaventoNew/parameterSets.h"

// Shows the sheet modally. After OK the values hold the items as stored
// (read back through the record readers) and the answer is true; after
// Cancel, or when the sheet cannot be made, false. The data-file image is
// saved whenever the sheet goes away.
bool showPreferencesDialog(ParameterValues& values);
