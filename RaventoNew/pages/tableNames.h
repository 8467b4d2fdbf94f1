// Names of the working drawing's linetypes and text styles in table order,
// as the database and the text page list them.
#pragma once
#include <vector>
#include "mfc/cstring.h"

std::vector<CString> linetypeNamesOfDrawing();
std::vector<CString> textStyleNamesOfDrawing();

// Prints every linetype name of the working drawing on the command line.
void printLinetypeNames();
