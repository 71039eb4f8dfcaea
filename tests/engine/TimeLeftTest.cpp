/*
 * Tests estimateSecondsLeft, which extrapolates from the time spent converting so far, and
 * timeLeftText, which formats seconds for display.
 */
#include "engine/TimeLeft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct EstimateCase {
    const char* name;
    double done;
    double total;
    double converting;
    std::optional<double> left;
};

void PrintTo(const EstimateCase& c, std::ostream* os)
{
    *os << c.name;
}

class Estimate : public ::testing::TestWithParam<EstimateCase> { };

TEST_P(Estimate, FollowsTheRateSoFar)
{
    EXPECT_EQ(estimateSecondsLeft(GetParam().done, GetParam().total, GetParam().converting),
        GetParam().left);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

// 25 of 100 done in 10 s leaves 75, taking 30 s. 0.001 of 100 in 10 s would give about a million
// seconds, so no estimate. None is given either at 1.5 s, with nothing done, with no total, or for
// NaN.
INSTANTIATE_TEST_SUITE_P(Cases, Estimate,
    ::testing::Values(EstimateCase{"a quarter done in 10 s leaves 30 s", 25, 100, 10, 30},
        EstimateCase{"too early to tell", 25, 100, 1.5, std::nullopt},
        EstimateCase{"nothing converted yet", 0, 100, 10, std::nullopt},
        EstimateCase{"no known duration", 0, 0, 10, std::nullopt},
        EstimateCase{"more done than known is nothing left", 120, 100, 10, 0},
        EstimateCase{"a day or more is no estimate", 0.001, 100, 10, std::nullopt},
        EstimateCase{"not a number", nan, 100, 10, std::nullopt}));

// Seconds are cut to whole ones. From an hour up the seconds are dropped, and negative values show
// as 0 s.
TEST(TimeLeftText, ReadsAsPeopleSayIt)
{
    EXPECT_EQ(timeLeftText(45.4), "45 s");
    EXPECT_EQ(timeLeftText(130), "2 min 10 s");
    EXPECT_EQ(timeLeftText(3900), "1 h 5 min");
    EXPECT_EQ(timeLeftText(-3), "0 s");
}

} // namespace
