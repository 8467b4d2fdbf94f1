// Angle, rounding and bit helpers shared by the suite's modules, and the
// angle constants they use. Angles are radians unless a name says degrees.
#pragma once
#include <cmath>

// The constants come from the runtime's arc tangent when the module loads,
// never from a literal, so every module carries the same bits. As inline
// variables they are initialised before any file-level object of a source
// that includes this header.
inline const double kPi = 4.0 * std::atan(1.0);
inline const double kPiOver18000 = kPi / 18000.0;  // 0.01 degree
inline const double kHalfPi = 2.0 * std::atan(1.0);
inline const double kQuarterPi = std::atan(1.0);
inline const double kEighthPi = std::atan(1.0) / 2.0;
inline const double kSixteenthPi = std::atan(1.0) / 4.0;
inline const double kDegToRad = std::atan(1.0) / 45.0;
inline const double kRadToDeg = 45.0 / std::atan(1.0);

// The angle in [0, 2 pi); a non-finite angle answers 0.
double NormalizeAngle(double angle);
// The angle in [0, 360); a non-finite angle answers 0.
double NormalizeAngleDeg(double degrees);

// Normalised angles identical or at most 0.01 degree apart.
bool IsEqualAngle(double a, double b);
// Degrees normalised and rounded to two decimals, compared within the
// tolerance, also across the 0/360 seam (359.99 and 0.01 meet at 0.05).
bool IsEqualAngleDeg(double a, double b, double tolerance);
// Directions modulo a half turn: both normalised, then reduced by pi.
bool IsEqualAngleTol(double a, double b, double tolerance);
// Both normalised and within the tolerance, without wrap-around.
bool IsEqualTol(double a, double b, double tolerance);

// The value rounded to the given number of decimals. The digits are taken
// from the exact binary value, and a remainder of one half or more rounds
// the magnitude up, that is ties go away from zero as the Windows runtime's
// fixed-point conversion does; the sign is put back afterwards, and a value
// that rounds to no digit answers 0. A negative count rounds to tens,
// hundreds and so on; a non-finite value comes back unchanged.
double Round(double value, int decimals);
double Round(float value, int decimals);
bool IsEqualRounded(double a, double b, int decimals);
bool IsEqualRounded(float a, float b, int decimals);

// base * base for the exponent 2, otherwise the runtime's pow.
double Pow(double base, int exponent);

// True when flags and mask share a bit of their low 16 bits.
bool IsBitSet(short flags, short mask);
// Or the bits into, or clear them from, the short (nothing for null).
void SetBits(int bits, short* target);
void ClearBits(int bits, short* target);
