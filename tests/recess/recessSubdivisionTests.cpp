// The subdivision arithmetic: the halving table, lengths below the distance,
// unusable settings and the whole counts that floating point blurs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphic/recess/recessSubdivision.h"

namespace {

struct SubdivisionCase {
    const char* name;
    double length, distance, minimum;
    double step, count;
};

TEST(RecessSubdivision, Table) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const SubdivisionCase cases[] = {
        {"no halving", 1000, 10, 21, 10, 100},
        {"widened, two halvings", 105, 10, 21, 2.625, 40},
        {"three halvings", 50, 10, 21, 1.25, 40},
        {"five halvings at most", 10, 10, 21, 0.3125, 32},
        {"minimum reached exactly", 210, 10, 21, 10, 21},
        {"minimum 0", 105, 10, 0, 10.5, 10},
        {"below the distance: one step, then halved", 5, 10, 21, 0.15625, 32},
        {"below the distance, minimum 1", 4, 10, 1, 4, 1},
        {"tiny length", 1e-6, 10, 1, 1e-6, 1},
        {"distance 0 counts as 10", 1000, 0, 21, 10, 100},
        {"negative distance counts as 10", 105, -3, 21, 2.625, 40},
        {"distance not a number counts as 10", 1000, nan, 1, 10, 100},
        {"huge minimum: five halvings", 1000, 10, 1e300, 0.3125, 3200},
        {"zero length", 0, 10, 21, 0, 1},
        {"negative length", -50, 10, 21, 0, 1},
        {"length not a number", nan, 10, 21, 0, 1},
        {"infinite length", inf, 10, 21, 0, 1},
    };
    for (const auto& c : cases) {
        double step = -1, count = -1;
        subdivideRecessLength(c.length, c.distance, c.minimum, step, count);
        EXPECT_TRUE(std::isfinite(step) && step >= 0) << c.name;
        EXPECT_TRUE(std::isfinite(count) && count >= 1) << c.name;
        EXPECT_NEAR(step, c.step, 1e-12 * c.step + 1e-15) << c.name;
        EXPECT_DOUBLE_EQ(count, c.count) << c.name;
    }
}

// 72 mm in steps of 72/7: the count 72 / (72/7) comes out as 6.999... in
// floating point; it must be 7 so that 7 + 1 strokes are placed and no
// halving is made for a minimum of 7.
TEST(RecessSubdivision, WholeCountsStayWhole) {
    ASSERT_LT(72.0 / (72.0 / 7.0), 7.0);  // the blur this guards against
    double step = 0, count = 0;
    subdivideRecessLength(72, 10, 7, step, count);
    EXPECT_EQ(count, 7.0);
    EXPECT_DOUBLE_EQ(step, 72.0 / 7.0);
    subdivideRecessLength(72, 10, 21, step, count);
    EXPECT_EQ(count, 28.0);
    EXPECT_DOUBLE_EQ(step, 72.0 / 28.0);
    // 0.3 / 0.1 is 2.999... too: three whole steps, not two widened ones.
    subdivideRecessLength(0.3, 0.1, 1, step, count);
    EXPECT_EQ(count, 3.0);
    EXPECT_DOUBLE_EQ(step, 0.1);

    EXPECT_EQ(snapRecessCount(6.9999999999), 7.0);
    EXPECT_EQ(snapRecessCount(7.0000000001), 7.0);
    EXPECT_EQ(snapRecessCount(6.99), 6.99);
    EXPECT_EQ(snapRecessCount(10.5), 10.5);
}

}  // namespace
