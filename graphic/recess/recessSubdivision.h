// Subdivision of an edge length into equal steps: the rows of evenly spaced
// strokes that pipe parts, XTT and the 2D recess symbols draw. The target
// step and the minimum count are the drawing's recess settings (items 1 and
// 2 of ZRN_MRVAUSSPARUNG, see recessSettings.h).
//
// The result is always usable: the step is finite and never negative, the
// count finite and at least 1.
#pragma once

// Subdivides the length (drawing units, left unchanged) with the current
// drawing's settings: step in drawing units, count of steps (a real, not
// rounded except where it lies within 1e-9 of a whole number). A missing
// distance or count item is written with its default (10.0, 21.0) first.
void divideRecessLength(double& length, double& step, double& count);

// The arithmetic alone, everything in millimetres: the widest step not above
// the distance that fills the length in whole steps, halved (at most five
// times) until the count reaches the minimum count. A distance of zero or
// below counts as 10.0; a length shorter than the distance starts from one
// step of the whole length; a length of zero or below (or not finite) gives
// step 0 and count 1.
void subdivideRecessLength(double lengthMm, double distanceMm, double minimumCount, double& stepMm,
                           double& count);

// A count that lies within 1e-9 of a whole number becomes that number, so a
// count computed as 6.9999999999 places its 7 + 1 strokes. Callers that turn
// a real count into a number of strokes or lines run it through this first.
double snapRecessCount(double count);
