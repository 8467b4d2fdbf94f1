#include "common/Mathutil.h"

#include <charconv>
#include <string>
#include <system_error>

#include "ut/numberText.h"

namespace {

// Remainder first, so that huge angles cost no loop; the sum can round up to
// the full turn itself, which is the same direction as 0.
double normalizeInto(double angle, double fullTurn)
{
    if (!std::isfinite(angle))
        return 0.0;
    double r = std::fmod(angle, fullTurn);
    if (r < 0.0)
        r += fullTurn;
    if (r >= fullTurn || r <= 0.0)
        r = 0.0;  // also turns -0 into 0
    return r;
}

// A double has no decimal digit beyond the 1074th after the point.
constexpr int kMaxExactDecimals = 1080;

}  // namespace

double NormalizeAngle(double angle) { return normalizeInto(angle, 2.0 * kPi); }

double NormalizeAngleDeg(double degrees) { return normalizeInto(degrees, 360.0); }

bool IsEqualAngle(double a, double b)
{
    const double na = NormalizeAngle(a);
    const double nb = NormalizeAngle(b);
    return na == nb || std::fabs(na - nb) <= kPiOver18000;
}

bool IsEqualAngleDeg(double a, double b, double tolerance)
{
    double na = Round(NormalizeAngleDeg(a), 2);
    double nb = Round(NormalizeAngleDeg(b), 2);
    if (na == nb)
        return true;
    if (std::fabs(na - nb) <= tolerance)
        return true;
    if (na < nb)
        na += 360.0;
    else
        nb += 360.0;
    return std::fabs(na - nb) <= tolerance;
}

bool IsEqualAngleTol(double a, double b, double tolerance)
{
    double na = NormalizeAngle(a);
    double nb = NormalizeAngle(b);
    // Normalised angles lie below two pi, so one reduction suffices.
    if (na >= kPi)
        na -= kPi;
    if (nb >= kPi)
        nb -= kPi;
    return std::fabs(na - nb) <= tolerance;
}

bool IsEqualTol(double a, double b, double tolerance)
{
    return std::fabs(NormalizeAngle(a) - NormalizeAngle(b)) <= tolerance;
}

double Round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals > kMaxExactDecimals)
        return value;  // every digit of the value is kept anyway
    if (decimals < -400)
        return 0.0;
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Enough decimals to print the magnitude exactly: one per fractional bit.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    int precision = 53 - exponent;
    if (precision < decimals + 1)
        precision = decimals + 1;
    if (precision < 1)
        precision = 1;
    if (precision > kMaxExactDecimals)
        precision = kMaxExactDecimals;
    // Digits without the process locale: a decimal comma must not pass for
    // a digit.
    char text[1500];
    const std::to_chars_result printed =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, precision);
    if (printed.ec != std::errc())
        return value;

    std::string digits;
    int integerDigits = 0;
    for (const char* p = text; p != printed.ptr; ++p) {
        if (*p == '.')
            integerDigits = static_cast<int>(digits.size());
        else
            digits += *p;
    }
    const long keep = static_cast<long>(integerDigits) + decimals;
    if (keep < 0)
        return 0.0;
    std::string kept = "0" + digits.substr(0, static_cast<size_t>(keep));
    const char decider = keep < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(keep)] : '0';
    if (decider >= '5') {
        size_t i = kept.size();
        while (i-- > 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
    }
    // The kept digits scaled by 10^-decimals, read back correctly rounded.
    kept += "e" + std::to_string(-decimals);
    const double result = hostStrToD(kept.c_str(), nullptr);
    if (result == 0.0)
        return 0.0;
    return negative ? -result : result;
}

double Round(float value, int decimals) { return Round(static_cast<double>(value), decimals); }

bool IsEqualRounded(double a, double b, int decimals) { return Round(a, decimals) == Round(b, decimals); }

bool IsEqualRounded(float a, float b, int decimals)
{
    return IsEqualRounded(static_cast<double>(a), static_cast<double>(b), decimals);
}

double Pow(double base, int exponent)
{
    if (exponent == 2)
        return base * base;
    return std::pow(base, exponent);
}

bool IsBitSet(short flags, short mask)
{
    return static_cast<unsigned short>(flags & mask) != 0;
}

void SetBits(int bits, short* target)
{
    if (target)
        *target = static_cast<short>(*target | bits);
}

void ClearBits(int bits, short* target)
{
    if (target)
        *target = static_cast<short>(*target & ~bits);
}
