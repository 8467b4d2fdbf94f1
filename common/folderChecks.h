// Existence tests, folder creation and the support-path search of the folder
// helpers. Paths are Windows paths; they are mapped to the file system only
// here, when a file or folder is touched.
#pragma once
#include "ut/adesk.h"

// True when the path names an existing folder (tested by stat; the current
// folder is never changed).
bool qbxExistsPath(const ACHAR* path);
// True when an entry of that name exists, file or folder.
bool qbxExistsFile(const ACHAR* path);

// Makes every missing folder level of the path (one trailing backslash is
// ignored); true when all levels exist afterwards, false at the first level
// that cannot be made or for a path of 516 characters or more.
bool CreatePath(const ACHAR* path);

// The host's acedFindFile answer for the file name on its support path
// (RTNORM when found and the path fits size characters); on failure the
// destination holds an empty text.
int findSupportFile(const ACHAR* fileName, ACHAR* destination, int size);
