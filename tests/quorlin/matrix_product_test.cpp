// Matrix-vector and matrix-matrix products: the worked examples, the unread bottom row of
// the 3-component product, the order of the factors and double-precision sums.
#include <quorlin/quorlin.h>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using Matrix = std::array<float, 16>;
using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;

// Checks the three product functions against results worked by hand. Matrices are stored by
// columns, so a translation sits in elements 12 to 14 and row 0 is elements 0, 4, 8 and 12. The
// transform and multiply wrappers return by value, which lets products be chained and compared
// exactly.
Matrix scale(float s) { return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1}; }
Matrix translation(float x, float y, float z)
{
    Matrix m = scale(1);
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

// Row 0 is (1e8, 1, -1e8, 0.5): float sums would lose the 1, double sums keep it.
Matrix cancelling_rows()
{
    Matrix m = translation(7, 8, 9);
    m[0] = 1e8f, m[4] = 1, m[8] = -1e8f, m[12] = 0.5f;
    return m;
}

Vec4 transform(const Matrix& m, Vec4 v)
{
    Vec4 out{};
    quorMatrixMultMV4fv(out.data(), m.data(), v.data());
    return out;
}

TEST(MatrixMultMV3, TransformsAPointWithUnitW)
{
    // With (1, 1, 1) this bottom row would give w = 9 - 2 + 5 + 0 = 12. The result stays (4, 5,
    // 6), so w is neither used nor divided by.
    Matrix odd_bottom_row = translation(3, 4, 5);
    odd_bottom_row[3] = 9, odd_bottom_row[7] = -2, odd_bottom_row[11] = 5, odd_bottom_row[15] = 0;
    struct Case {
        const char* name;
        Matrix m;
        Vec3 in, out;
    };
    // In the last case x is 1e8 + 1 - 1e8 + 0.5 = 1.5. Floats near 1e8 lie 8 apart, so float sums
    // would drop the 1 and give 0.5.
    const std::vector<Case> cases = {
        {"identity", scale(1), {1.5f, -2, 3}, {1.5f, -2, 3}},
        {"translation", translation(3, 4, 5), {1, 1, 1}, {4, 5, 6}},
        {"bottom row not read", odd_bottom_row, {1, 1, 1}, {4, 5, 6}},
        {"sums in double", cancelling_rows(), {1, 1, 1}, {1.5f, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 out{};
        quorMatrixMultMV3fv(out.data(), c.m.data(), c.in.data());
        EXPECT_EQ(out, c.out);
    }
}

TEST(MatrixMultMV4, TransformsPointsAndDirections)
{
    struct Case {
        const char* name;
        Matrix m;
        Vec4 in, out;
    };
    // The translation is multiplied by w: w = 0 leaves a direction alone, and w = 2 gives 1 + 2 *
    // 3 = 7 for x.
    const std::vector<Case> cases = {
        {"point", translation(3, 4, 5), {1, 1, 1, 1}, {4, 5, 6, 1}},
        {"direction", translation(3, 4, 5), {1, 1, 1, 0}, {1, 1, 1, 0}},
        {"homogeneous w", translation(3, 4, 5), {1, 1, 1, 2}, {7, 9, 11, 2}},
        {"sums in double", cancelling_rows(), {1, 1, 1, 2}, {2, 17, 19, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transform(c.m, c.in), c.out);
    }
}

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix out{};
    quorMatrixMultMMfv(out.data(), a.data(), b.data());
    return out;
}

TEST(MatrixMultMM, LeftFactorIsAppliedLast)
{
    const Matrix shift = translation(1, 0, 0), twice = scale(2);
    // Doubling first takes x from 1 to 2, and the shift makes it 3. With the factors exchanged, x
    // is shifted to 2 and then doubled to 4.
    EXPECT_EQ(transform(multiply(shift, twice), {1, 0, 0, 1}), (Vec4{3, 0, 0, 1}));
    EXPECT_EQ(transform(multiply(twice, shift), {1, 0, 0, 1}), (Vec4{4, 0, 0, 1}));
}

TEST(MatrixMultMM, IdentityIsNeutralAndSumsAreDouble)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> entry(-100, 100);
    Matrix a;
    for (float& e : a)
        e = entry(rng);
    // Exact equality is fair here: multiplying by 1 and adding zeros rounds nothing.
    EXPECT_EQ(multiply(a, scale(1)), a);
    EXPECT_EQ(multiply(scale(1), a), a);

    // Element (0, 0) is 1e8·1 + 1·1 + (-1e8)·1 + 0.5·0.
    Matrix ones;
    ones.fill(1);
    // Clears the w of column 0, so the 0.5 drops out and the sum is exactly 1; float sums would
    // give 0.
    ones[3] = 0;
    EXPECT_EQ(multiply(cancelling_rows(), ones)[0], 1.0f);
}

}  // namespace
