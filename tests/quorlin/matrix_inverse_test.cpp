// quorMatrixInversefv: worked examples, bit-level facts, the singularity threshold, the
// untouched destination on failure, in-place use, and agreement with the reference elimination.
#include "float_bits.h"
#include "inverse_agreement.h"

#include <quorlin/quorlin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

namespace {

using namespace quorlin_test;

// Checks the inverse by worked examples, by failures, by permutations, by multiplying back and
// against an independent elimination. Matrices are stored by columns, with row r of column c at
// index 4 * c + r. Outputs that must be fully written or left alone start as sentinel(), so a
// skipped or stray write shows. Comparisons by bits tell -0 from +0, while equal_as_numbers does
// not. The threshold itself still counts as invertible; the next float below it does not.
const float kThreshold = 9.999999974752427e-7f;  // the float nearest to 1e-6

Matrix diagonal(float a, float b, float c, float d)
{
    return {a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d};
}
Matrix scaled_identity(float s) { return diagonal(s, s, s, s); }
Matrix translation(float x, float y, float z)
{
    Matrix m = scaled_identity(1);
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

// Float equality treats -0 and +0 as equal, which the hand-written results need because the
// elimination leaves some negative zeros. A NaN would never compare equal.
bool equal_as_numbers(const Matrix& a, const Matrix& b) { return a == b; }

TEST(MatrixInverse, IdentityHasNegativeZerosWhereTheEliminationLeavesThem)
{
    Matrix out = sentinel();
    ASSERT_EQ(quorMatrixInversefv(out.data(), scaled_identity(1).data()), 1);
    Matrix expected = scaled_identity(1);
    // Each pivot step negates its column, turning zeros into -0, and a later step that adds a +0
    // product turns some of them back. For the identity these six stay negative.
    for (int k : {1, 6, 11, 12, 13, 14})
        expected[k] = -0.0f;
    EXPECT_EQ(bit_mismatch<float>(expected, out), "");
}

TEST(MatrixInverse, WorkedExamples)
{
    struct Case {
        const char* name;
        Matrix in, out;
    };
    Matrix quarter_turn{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    // The forward matrix maps (x, y, z) to (1 - y, 2 + x, 3 + z). Solving for the input gives the
    // offset (-2, 1, -3) in the last column.
    Matrix quarter_turn_inverse{0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -2, 1, -3, 1};
    // The limit applies to pivots, not to the determinant: the 2e-6 identity has a determinant of
    // about 1.6e-23 and still inverts.
    const std::vector<Case> cases = {
        {"twice the identity", scaled_identity(2), scaled_identity(0.5f)},
        {"translation", translation(3, 4, 5), translation(-3, -4, -5)},
        {"quarter turn and translation", quarter_turn, quarter_turn_inverse},
        {"small but above the threshold", scaled_identity(2e-6f), scaled_identity(500000)},
        {"pivot at the threshold", diagonal(1, 1, 1, kThreshold), diagonal(1, 1, 1, 1000000)},
        {"diagonal", diagonal(4, -8, 0.25f, 16), diagonal(0.25f, -0.125f, 4, 0.0625f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix out = sentinel(), in_place = c.in;
        EXPECT_EQ(quorMatrixInversefv(out.data(), c.in.data()), 1);
        EXPECT_TRUE(equal_as_numbers(out, c.out));
        EXPECT_EQ(quorMatrixInversefv(in_place.data(), in_place.data()), 1);
        EXPECT_EQ(bit_mismatch<float>(out, in_place), "") << "in place differs";
    }
}

TEST(MatrixInverse, SingularLeavesTheDestinationUntouched)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix proportional = translation(1, 2, 3);
    // Column 0 is (1, 0, 0, 0), so column 1 becomes -3 times it and the matrix has rank 3: the
    // elimination runs out of usable pivots.
    for (int r = 0; r < 4; ++r)
        proportional[4 + r] = -3 * proportional[r];
    Matrix nan_last = scaled_identity(1);
    // Comparisons with NaN are false, so the reference tests for "not at least the threshold"; a
    // plain "less than" would let a NaN pivot through.
    nan_last[15] = nan;
    Matrix nan_everywhere;
    nan_everywhere.fill(nan);
    const std::vector<std::pair<const char*, Matrix>> cases = {
        {"zero", scaled_identity(0)},
        {"proportional columns", proportional},
        {"all entries below the threshold", scaled_identity(1e-7f)},
        {"pivot one step below the threshold",
         diagonal(1, 1, 1, std::nextafter(kThreshold, 0.0f))},
        {"huge entries, one tiny pivot", diagonal(1e30f, -1e30f, 1e30f, 5e-7f)},
        {"NaN in the last pivot", nan_last},
        {"NaN everywhere", nan_everywhere},
    };
    for (const auto& [name, in] : cases) {
        SCOPED_TRACE(name);
        Matrix out = sentinel();
        EXPECT_EQ(quorMatrixInversefv(out.data(), in.data()), 0);
        // Compared as bytes because the sentinel holds a NaN, which would make an equality test
        // fail even on an untouched array.
        EXPECT_EQ(std::memcmp(out.data(), sentinel().data(), sizeof out), 0);
        Matrix in_place = in;
        EXPECT_EQ(quorMatrixInversefv(in_place.data(), in_place.data()), 0);
        EXPECT_EQ(std::memcmp(in_place.data(), in.data(), sizeof in), 0);
    }
}

TEST(MatrixInverse, PermutationsInvertToTheirTransposes)
{
    // Must start in ascending order, or next_permutation would stop before all 24 have been
    // visited.
    std::array<int, 4> perm{0, 1, 2, 3};
    do {
        Matrix p{}, transpose{};
        for (int c = 0; c < 4; ++c) {
            // Column c has its 1 in row perm[c]. These matrices make the elimination swap rows or
            // columns and undo it, signs included, so a lost negation would show as -1.
            p[4 * c + perm[c]] = 1;
            transpose[4 * perm[c] + c] = 1;
        }
        Matrix out = sentinel();
        EXPECT_EQ(quorMatrixInversefv(out.data(), p.data()), 1);
        EXPECT_TRUE(equal_as_numbers(out, transpose))
            << perm[0] << perm[1] << perm[2] << perm[3];
    } while (std::next_permutation(perm.begin(), perm.end()));
}

TEST(MatrixInverse, ProductWithTheInverseIsTheIdentity)
{
    std::mt19937 rng(20240611);
    for (int n = 0; n < 500; ++n) {
        const Matrix a = random_well_conditioned(rng);
        Matrix inverse{};
        ASSERT_EQ(quorMatrixInversefv(inverse.data(), a.data()), 1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                // Element (r, c) of a times its inverse, summed in double so that the check adds
                // hardly any rounding of its own to the 1e-6 allowance.
                for (int k = 0; k < 4; ++k)
                    sum += double(a[4 * k + r]) * inverse[4 * c + k];
                EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-6) << "matrix " << n;
            }
    }
}

TEST(MatrixInverse, AgreesBitForBitWithTheReferenceElimination)
{
    // The helper covers 20000 matrices, half of them awkward, each into a separate array and in
    // place.
    expect_agreement_with_reference(quorMatrixInversefv);
}

}  // namespace
