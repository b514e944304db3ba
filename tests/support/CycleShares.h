// A long loop of lifetime cycles, cut into equal shares that run as test
// cases of their own. ctest runs each case in a process of its own, so the
// shares of one loop run side by side and each stays well inside a test's
// time limit; together they run every cycle the whole loop ran, each with
// its own index, so the cycle-dependent choices (which page, which order of
// teardown, which menu left open) fall as they did.
//
//     class Cycles : public ::testing::TestWithParam<CycleShare> {};
//     TEST_P (Cycles, ...) { for (int cycle : GetParam()) ... }
//     INSTANTIATE_TEST_SUITE_P (OfAHundred, Cycles, ::testing::ValuesIn (cycleShares (100, 4)), cycleShareName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace OMBRIX::Testing
{
/** The cycles [from, to) of a longer loop; a range-for walks their indices. */
struct CycleShare
{
    int from = 0;
    int to = 0;

    struct Iterator
    {
        int cycle;
        int operator*() const { return cycle; }
        Iterator& operator++()
        {
            ++cycle;
            return *this;
        }
        bool operator!= (const Iterator& other) const { return cycle != other.cycle; }
    };

    Iterator begin() const { return { from }; }
    Iterator end() const { return { to }; }
};

/** A loop of `cycles` cycles cut into `shares` consecutive shares that cover it whole. */
inline std::vector<CycleShare> cycleShares (int cycles, int shares)
{
    std::vector<CycleShare> result;
    for (int i = 0; i < shares; ++i)
        result.push_back ({ cycles * i / shares, cycles * (i + 1) / shares });
    return result;
}

/** Names a case by its cycles, "cycles0to24", so that a failure says which cycles ran. */
inline std::string cycleShareName (const ::testing::TestParamInfo<CycleShare>& info)
{
    return "cycles" + std::to_string (info.param.from) + "to" + std::to_string (info.param.to - 1);
}

inline void PrintTo (const CycleShare& share, std::ostream* os)
{
    *os << "cycles " << share.from << " to " << share.to - 1;
}
} // namespace OMBRIX::Testing
