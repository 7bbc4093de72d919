// Copies and normalisation of 3- and 4-component vectors, checked bit for bit, both into a
// separate array and in place.
#include "float_bits.h"

#include <quorlin/quorlin.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using namespace quorlin_test;

const float kNaNf = float_from_bits(0xffc12345u);  // negative quiet NaN with a payload
// The smallest positive subnormal float, 2^-149. Its square, 2^-298, vanishes in float but is an
// ordinary double, so it tells a length worked out in double from one worked out in float.
const float kDenormal = float_from_bits(0x00000001u);
const double kNaN = double_from_bits(0xfff8000000012345ull);

// Runs fn(dst, src) into a separate array (pre-filled with junk) and in place.
template <typename T, std::size_t N, typename Fn>
void run_both_ways(Fn fn, const std::array<T, N>& src, std::array<T, N>& separate,
                   std::array<T, N>& in_place, QuorBool& separate_result, QuorBool& in_place_result)
{
    // No case expects -7, so an element the function forgets to write shows up as a mismatch.
    separate.fill(T(-7));
    const std::array<T, N> source = src;
    separate_result = fn(separate.data(), source.data());
    in_place = src;
    // With both pointers equal, a function that writes a component before it has finished reading
    // the others for the length spoils its own input.
    in_place_result = fn(in_place.data(), in_place.data());
    // Bytes are compared because a NaN never equals itself and -0 equals 0. ASSERT_EQ leaves only
    // this helper, and only works in a void function, which is why the results come back through
    // references.
    ASSERT_EQ(std::memcmp(source.data(), src.data(), sizeof src), 0) << "source was written";
}

// One row of a table. When ok is 0 the function must hand the input back unchanged, so out repeats
// in for those rows.
template <typename T, std::size_t N>
struct NormalizeCase {
    const char* name;
    std::array<T, N> in;
    std::array<T, N> out;
    QuorBool ok;
};

template <typename T, std::size_t N>
void check_normalize(QuorBool (*fn)(T*, const T*), const std::vector<NormalizeCase<T, N>>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<T, N> separate{}, in_place{};
        // 9 is neither of the two expected results, so a value that was never assigned cannot
        // pass.
        QuorBool separate_ok = 9, in_place_ok = 9;
        run_both_ways(fn, c.in, separate, in_place, separate_ok, in_place_ok);
        EXPECT_EQ(separate_ok, c.ok);
        EXPECT_EQ(in_place_ok, c.ok);
        EXPECT_EQ(bit_mismatch<T>(c.out, separate), "") << "separate arrays";
        EXPECT_EQ(bit_mismatch<T>(c.out, in_place), "") << "in place";
    }
}

// The large and small rows need a length computed in double: (3 * 2^100)² is about 2^203, far
// beyond float, yet the length 5 * 2^100 still gives 0.6. An infinite component makes the length
// infinite, so it becomes inf/inf, a NaN, while finite ones become 0, and the result is still 1.
TEST(VertexNormalize, ThreeFloats)
{
    // Arithmetic would turn a signalling NaN into a quiet one, so getting these exact bits back
    // shows that the input was copied, not computed.
    const float q = kSignallingNaNf;
    check_normalize<float, 3>(quorVertexNormalize3fv, {
        {"3-4-5", {3, 4, 0}, {0.6f, 0.8f, 0}, 1},
        {"signs kept", {-3, 0, 4}, {-0.6f, 0, 0.8f}, 1},
        {"negative zero component", {-0.0f, 3, 4}, {-0.0f, 0.6f, 0.8f}, 1},
        {"squares that underflow in float", {1e-30f, 0, 0}, {1, 0, 0}, 1},
        {"squares that overflow in float", {0x3p100f, 0x4p100f, 0}, {0.6f, 0.8f, 0}, 1},
        {"infinite component", {kInf, 1, 0}, {kAnyNaNf, 0, 0}, 1},
        {"zero", {0, 0, 0}, {0, 0, 0}, 0},
        {"negative zero", {-0.0f, 0, -0.0f}, {-0.0f, 0, -0.0f}, 0},
        {"denormal length is not zero", {kDenormal, 0, 0}, {1, 0, 0}, 1},
        {"signalling NaN copied", {1, q, 2}, {1, q, 2}, 0},
        {"quiet NaN copied", {kNaNf, 5, 6}, {kNaNf, 5, 6}, 0},
    });
}

// Here the squares have no wider type to hide their rounding, so the order in which they are added
// reaches the last bit of the result.
TEST(VertexNormalize, ThreeDoubles)
{
    const double q = kSignallingNaN;
    check_normalize<double, 3>(quorVertexNormalize3dv, {
        {"3-4-5", {3, 4, 0}, {0.6, 0.8, 0}, 1},
        // x², y², z² in this order; the reverse order gives ...908 for z.
        {"order of squares", {0.1, 0.1, 0.3}, {0.30151134457776363, 0.30151134457776363, 0.9045340337332909}, 1},
        {"infinite component", {1, -double(kInf), 0}, {0, kAnyNaN, 0}, 1},
        {"negative zero", {-0.0, 0, 0}, {-0.0, 0, 0}, 0},
        {"signalling NaN copied", {q, 0, 0}, {q, 0, 0}, 0},
        {"quiet NaN copied", {1, 2, kNaN}, {1, 2, kNaN}, 0},
    });
}

// The xyz part is divided by w and by the length it had before that division: {6, 0, 8, 2} has
// length 10, and 6 / 2 / 10 gives 0.3. The result therefore has length 1/|w|, not 1, and its w
// becomes 1.
TEST(VertexNormalize, FourFloats)
{
    const float q = kSignallingNaNf;
    check_normalize<float, 4>(quorVertexNormalize4fv, {
        {"unit w", {3, 4, 0, 1}, {0.6f, 0.8f, 0, 1}, 1},
        {"length of the undivided xyz", {2, 0, 0, 2}, {0.5f, 0, 0, 1}, 1},
        {"divided by w then by length", {6, 0, 8, 2}, {0.3f, 0, 0.4f, 1}, 1},
        {"negative w flips signs", {0, 3, 4, -1}, {-0.0f, -0.6f, -0.8f, 1}, 1},
        {"zero w tested before length", {1, 2, 3, 0}, {1, 2, 3, 0}, 0},
        {"negative zero w", {1, 2, 3, -0.0f}, {1, 2, 3, -0.0f}, 0},
        {"signalling NaN w", {1, 2, 3, q}, {1, 2, 3, q}, 0},
        {"zero xyz", {0, -0.0f, 0, 1}, {0, -0.0f, 0, 1}, 0},
        {"NaN component", {q, 0, 0, 1}, {q, 0, 0, 1}, 0},
        {"infinite component", {0, kInf, 0, 1}, {0, kAnyNaNf, 0, 1}, 1},
    });
}

// The squares are added in the opposite order to the three-component version, so the same 0.1,
// 0.1, 0.3 ends in a different last digit; one shared length routine could not satisfy both tests.
// The zero xyz row shows that a refused input keeps its w of 5 instead of getting 1.
TEST(VertexNormalize, FourDoubles)
{
    const double q = kSignallingNaN;
    check_normalize<double, 4>(quorVertexNormalize4dv, {
        {"unit w", {3, 4, 0, 1}, {0.6, 0.8, 0, 1}, 1},
        {"divided by w then by length", {6, 0, 8, 2}, {0.3, 0, 0.4, 1}, 1},
        {"negative w flips signs", {0, 3, 4, -1}, {-0.0, -0.6, -0.8, 1}, 1},
        // z², y², x² in this order; the forward order gives ...909 for z.
        {"order of squares", {0.1, 0.1, 0.3, 1}, {0.30151134457776363, 0.30151134457776363, 0.9045340337332908, 1}, 1},
        {"zero w tested before length", {0, 0, 0, -0.0}, {0, 0, 0, -0.0}, 0},
        {"NaN w", {1, 2, 3, kNaN}, {1, 2, 3, kNaN}, 0},
        {"zero xyz", {-0.0, 0, 0, 5}, {-0.0, 0, 0, 5}, 0},
        {"signalling NaN component", {0, 0, q, 1}, {0, 0, q, 1}, 0},
    });
}

// Values whose bits a conversion or arithmetic would change.
template <typename T, typename Bits>
std::array<T, 4> awkward_values(Bits signalling, Bits negative_nan, Bits denormal)
{
    // Bits is deduced from all three arguments, so they must have one type, as wide as T for
    // bit_cast; hence the ull suffix even on a plain 1.
    return {std::bit_cast<T>(signalling), std::bit_cast<T>(negative_nan), T(-0.0),
            std::bit_cast<T>(denormal)};
}

template <typename T, std::size_t N>
void check_copy(void (*fn)(T*, const T*), std::array<T, N> src)
{
    std::array<T, N> separate{}, in_place = src;
    fn(separate.data(), src.data());
    fn(in_place.data(), in_place.data());
    EXPECT_EQ(std::memcmp(separate.data(), src.data(), sizeof src), 0);
    EXPECT_EQ(std::memcmp(in_place.data(), src.data(), sizeof src), 0);
}

TEST(VertexCopy, CopiesBitPatternsInPlaceAndApart)
{
    const auto f = awkward_values<float>(0x7f800001u, 0xffc00abcu, 0x00000001u);
    const auto d = awkward_values<double>(0x7ff0000000000001ull, 0xfff80000000abcdeull, 1ull);
    check_copy<float, 3>(quorVertexCopy3fv, {f[0], f[1], f[2]});
    check_copy<float, 4>(quorVertexCopy4fv, f);
    check_copy<float, 4>(quorVertexCopy4fv, {kInf, -kInf, 1.5f, -0.0f});
    // Takes the subnormal in place of the negative zero, which the three-float call above covers.
    check_copy<double, 3>(quorVertexCopy3dv, {d[0], d[1], d[3]});
    check_copy<double, 4>(quorVertexCopy4dv, d);
}

// The 9s beyond the copied elements act as guards. The three-element copy has to run first: after
// the four-element one, dst[3] would already hold 4 and a stray write of src[3] would go unseen.
TEST(VertexCopy, WritesOnlyItsElements)
{
    std::array<float, 5> dst{9, 9, 9, 9, 9};
    const std::array<float, 4> src{1, 2, 3, 4};
    quorVertexCopy3fv(dst.data(), src.data());
    EXPECT_EQ(dst, (std::array<float, 5>{1, 2, 3, 9, 9}));
    quorVertexCopy4fv(dst.data(), src.data());
    EXPECT_EQ(dst, (std::array<float, 5>{1, 2, 3, 4, 9}));
}

}  // namespace
