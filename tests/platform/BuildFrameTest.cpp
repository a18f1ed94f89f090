#include <gtest/gtest.h>

#include <cmath>

namespace {
double MulAdd(double a, double b, double c) { return a * b + c; }
}

// a*b+c must stay two rounded operations (no fused multiply-add): area and
// angle rounding depend on the last bit. With a = 1+2^-30, b = 1-2^-30 the
// rounded product is exactly 1, so the sum is 0; a fused form gives -2^-60.
TEST(BuildFrame, NoFloatingPointContraction)
{
    const double a = 1.0 + std::ldexp(1.0, -30);
    const double b = 1.0 - std::ldexp(1.0, -30);
    EXPECT_EQ(MulAdd(a, b, -1.0), 0.0);
    EXPECT_EQ(std::fma(a, b, -1.0), -std::ldexp(1.0, -60));
}
