/*
 * Defines the shared default tolerance, initially 1e-10 for points and vectors.
 */
#include "ge/getol.h"

AcGeTol AcGeContext::gTol;
