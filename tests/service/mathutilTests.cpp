// Angle, rounding and bit helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Mathutil.h"

namespace {

// Runs angle, rounding, power and bit helpers over tables of inputs and compares each result with
// a value worked out beforehand. The tables sit on the edges where floating point goes wrong: the
// seam at a full turn, exact binary ties, values just below a tie, huge and tiny magnitudes. NaN
// and the infinities, named here, are fed to the normalising and rounding functions. EXPECT_EQ
// demands the very same double, while EXPECT_DOUBLE_EQ leaves room for a few units in the last
// place.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(AngleConstants, ComeFromTheArcTangent)
{
    EXPECT_EQ(kPi, 4.0 * std::atan(1.0));
    EXPECT_EQ(kPi, M_PI);
    // Dividing by a power of two changes only the exponent, so these fractions of pi must match
    // exactly.
    EXPECT_EQ(kHalfPi, M_PI / 2);
    EXPECT_EQ(kQuarterPi, M_PI / 4);
    EXPECT_EQ(kEighthPi, M_PI / 8);
    EXPECT_EQ(kSixteenthPi, M_PI / 16);
    EXPECT_DOUBLE_EQ(kDegToRad * 180.0, M_PI);
    EXPECT_DOUBLE_EQ(kRadToDeg * M_PI, 180.0);
    EXPECT_EQ(kPiOver18000, M_PI / 18000.0);
}

struct NormalizeCase {
    double angle;
    double expected;
};

TEST(NormalizeAngle, LandsInTheHalfOpenTurn)
{
    const NormalizeCase cases[] = {
        {-M_PI / 2, 3 * M_PI / 2}, {4 * M_PI, 0.0}, {0.0, 0.0}, {-0.0, 0.0}, {M_PI, M_PI},
        {2 * M_PI, 0.0}, {-2 * M_PI, 0.0}, {kNan, 0.0}, {kInf, 0.0}, {-kInf, 0.0},
        // A tiny negative angle rounds to the full turn itself, which is 0.
        {-1e-300, 0.0},
    };
    for (const NormalizeCase& c : cases) {
        // The trace names the failing row, since the rows of a table share one expectation line.
        SCOPED_TRACE(c.angle);
        // This comparison treats 0.0 and -0.0 as equal, so the sign of zero needs its own check
        // after the loop.
        EXPECT_DOUBLE_EQ(NormalizeAngle(c.angle), c.expected);
    }
    EXPECT_FALSE(std::signbit(NormalizeAngle(-0.0)));
    // Huge angles take no loop and stay in range.
    for (double huge : {1e300, -1e300, 1e18, -7.5e15}) {
        // At 1e18 neighbouring doubles lie 128 apart, so subtracting one turn at a time would
        // never change the value. Only the range is checked.
        const double r = NormalizeAngle(huge);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 2 * M_PI);
    }
}

TEST(NormalizeAngleDeg, LandsInTheHalfOpenCircle)
{
    const NormalizeCase cases[] = {
        {-90.0, 270.0}, {720.0, 0.0}, {360.0, 0.0}, {359.5, 359.5}, {-360.0, 0.0}, {-1e-300, 0.0},
        {1e300, std::fmod(1e300, 360.0)}, {kNan, 0.0}, {-kInf, 0.0},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_DOUBLE_EQ(NormalizeAngleDeg(c.angle), c.expected);
    }
}

// Angles are in radians or degrees depending on the test. The IsEqualAngle table fills tolerance
// with 0 and never passes it on.
struct AnglePairCase {
    double a, b, tolerance;
    bool expected;
};

TEST(IsEqualAngle, NormalisesThenAllowsOneHundredthOfADegree)
{
    // pi/18000 is 0.01 degree and still counts as equal, twice that does not. The last row is
    // 0.001 radian, about 0.057 degree, and fails as well.
    const AnglePairCase cases[] = {
        {2 * M_PI + 0.0001, 0.0001, 0, true},
        {0.0, M_PI / 18000, 0, true},
        {0.0, 2 * M_PI / 18000, 0, false},
        {-M_PI / 2, 3 * M_PI / 2, 0, true},
        {1.0, 1.0 + 1e-3, 0, false},
    };
    for (const AnglePairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(IsEqualAngle(c.a, c.b), c.expected);
    }
}

TEST(IsEqualAngleDeg, MeetsAcrossTheSeam)
{
    // 359.99 and 0.01 are 0.02 apart across the seam, within 0.05, although their plain difference
    // is 359.98. 359.9 and 0.1 are 0.2 apart and fail.
    const AnglePairCase cases[] = {
        {359.99, 0.01, 0.05, true},  {0.01, 359.99, 0.05, true}, {359.9, 0.1, 0.05, false},
        {10.0, 10.04, 0.05, true},   {10.0, 10.06, 0.05, false}, {370.0, 10.0, 0.0, true},
        {10.001, 10.004, 0.0, true},  // both round to 10.00
    };
    for (const AnglePairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(IsEqualAngleDeg(c.a, c.b, c.tolerance), c.expected);
    }
}

TEST(IsEqualAngleTol, ComparesDirectionsModuloAHalfTurn)
{
    const AnglePairCase cases[] = {
        {0.1, M_PI + 0.1, 1e-9, true},
        {0.1, -M_PI + 0.1, 1e-9, true},
        {0.1, 0.2, 0.05, false},
        {0.1, 0.12, 0.05, true},
    };
    for (const AnglePairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(IsEqualAngleTol(c.a, c.b, c.tolerance), c.expected);
    }
}

TEST(IsEqualTol, HasNoWrapAround)
{
    // As angles these are 0.0002 apart, but the difference is taken without crossing the seam, so
    // it stays near a full turn.
    EXPECT_FALSE(IsEqualTol(0.0001, 2 * M_PI - 0.0001, 0.001));
    // Whole turns are still removed first: 2 pi + 0.5 becomes 0.5, which is 0.0004 from the other
    // value.
    EXPECT_TRUE(IsEqualTol(2 * M_PI + 0.5, 0.5004, 0.001));
}

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

TEST(Round, RoundsHalfAwayFromZeroOnTheExactValue)
{
    // Negative decimals round left of the point, so 155.0 with -1 gives 160. With 400 decimals the
    // scale 10^400 does not fit a double, and the value must come back unchanged.
    const RoundCase cases[] = {
        {12.345, 1, 12.3},    {-0.26, 1, -0.3},     {0.04, 1, 0.0},     {-0.04, 1, 0.0},
        {2.5, 0, 3.0},        {-2.5, 0, -3.0},      {0.5, 0, 1.0},      {1.5, 0, 2.0},
        {0.125, 2, 0.13},     {-0.125, 2, -0.13},   // exact binary ties go away from zero
        {2.675, 2, 2.67},     {1.005, 2, 1.0},      // just below the tie in binary
        {9.995, 2, 9.99},     {9.9951, 2, 10.0},    {999.96, 1, 1000.0},
        {123.456, -1, 120.0}, {155.0, -1, 160.0},   {44.0, -2, 0.0},    {0.0, 3, 0.0},
        {1e300, 2, 1e300},    {5e-324, 400, 5e-324}, {1.0 / 3.0, 17, 0.33333333333333331},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(Round(c.value, c.decimals), c.expected);
    }
    EXPECT_TRUE(std::isnan(Round(kNan, 2)));
    EXPECT_EQ(Round(kInf, 2), kInf);
    // The result must be a double: 12.3 held in a float would differ from the double 12.3.
    EXPECT_EQ(Round(12.25f, 1), 12.3);  // 12.25 is exact in a float as well
    EXPECT_FALSE(std::signbit(Round(-0.001, 1)));  // no digit left: plain 0
}

TEST(Round, AgreesWithTheComparisonsThatUseIt)
{
    // The grid walks k * sx by repeated addition and compares rounded values.
    double sum = 0.0;
    for (int k = 0; k < 10; ++k)
        sum += 0.1;
    // Ten additions of 0.1 end just below 1.0, so a plain comparison fails where the rounded one
    // succeeds.
    EXPECT_NE(sum, 1.0);
    EXPECT_TRUE(IsEqualRounded(sum, 1.0, 1));
    EXPECT_TRUE(IsEqualRounded(1.04f, 1.0f, 1));
    EXPECT_FALSE(IsEqualRounded(1.05, 1.0, 1));
}

TEST(Pow, SquaresWithoutTheRuntime)
{
    EXPECT_EQ(Pow(3.0, 2), 9.0);
    EXPECT_EQ(Pow(0.1, 2), 0.1 * 0.1);
    EXPECT_EQ(Pow(2.0, 10), 1024.0);
    EXPECT_EQ(Pow(2.0, -1), 0.5);
    EXPECT_EQ(Pow(10.0, 0), 1.0);
}

TEST(Bits, TestSetAndClear)
{
    struct {
        short flags, mask;
        // 0x8000 is negative as a short, so a bit test that asked for a result above zero would
        // miss it.
        bool expected;
    } cases[] = {{0x0100, 0x0100, true}, {6, 1, false}, {6, 2, true}, {static_cast<short>(0x8000), static_cast<short>(0x8000), true}, {0, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBitSet(c.flags, c.mask), c.expected) << c.flags << " " << c.mask;

    short value = 0x0001;
    SetBits(0x0100 | 0x0004, &value);
    EXPECT_EQ(value, 0x0105);
    ClearBits(0x0001, &value);
    EXPECT_EQ(value, 0x0104);
    ClearBits(0xFFFF, &value);
    EXPECT_EQ(value, 0);
    SetBits(1, nullptr);
    ClearBits(1, nullptr);
}

}  // namespace
