// Each version behind the exports that have more than one, called on its own: the plain
// version on every processor and, on x86-64, every vector version this processor runs.
// The inverses must give the reference elimination's bits; the products those of the
// element-by-element sums, a NaN standing for any NaN (with NaNs in both operands the
// versions may pass on different ones).
#include "float_bits.h"
#include "inverse_agreement.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include "versions.h"
#if defined(__x86_64__)
#include "x86/cpu_features.h"
#include "x86/x86_versions.h"
#endif
}

namespace {

using namespace quorlin_test;
using Vec4 = std::array<float, 4>;
using ProductFn = void (*)(float* dst, const float* left, const float* right);

struct InverseVersion {
    std::string name;
    InverseFn inverse;
};

struct ProductVersion {
    std::string name;
    ProductFn mv4, mm;
};

std::vector<InverseVersion> inverse_versions()
{
    std::vector<InverseVersion> versions{{"plain", quor_inverse_plain}};
#if defined(__x86_64__)
    if (quor_cpu_has_avx512())
        versions.push_back({"avx512", quor_inverse_avx512});
#endif
    return versions;
}

std::vector<ProductVersion> product_versions()
{
    std::vector<ProductVersion> versions{{"plain", quor_mult_mv4_plain, quor_mult_mm_plain}};
#if defined(__x86_64__)
    if (quor_cpu_has_avx2())
        versions.push_back({"avx2", quor_mult_mv4_avx2, quor_mult_mm_avx2});
#endif
    return versions;
}

const auto version_name = [](const auto& info) { return info.param.name; };
void PrintTo(const InverseVersion& version, std::ostream* out) { *out << version.name; }
void PrintTo(const ProductVersion& version, std::ostream* out) { *out << version.name; }

class InverseVersionTest : public testing::TestWithParam<InverseVersion> {};

TEST_P(InverseVersionTest, AgreesBitForBitWithTheReferenceElimination)
{
    expect_agreement_with_reference(GetParam().inverse);
}

INSTANTIATE_TEST_SUITE_P(Usable, InverseVersionTest, testing::ValuesIn(inverse_versions()),
                         version_name);

// Mostly ordinary values over a wide range (some sums overflow float), with zeros of both
// signs, infinities, NaNs and subnormals mixed in.
float random_entry(std::mt19937& rng)
{
    const std::array<float, 6> special{0.0f, -0.0f, kInf, -kInf, float_from_bits(0x7fc00001u),
                                       float_from_bits(0x00000003u)};
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    if (roll < 6)
        return special[roll];
    const float mantissa = std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
    return std::ldexp(mantissa, std::uniform_int_distribution<int>(-70, 70)(rng));
}

// out[4c + r] = sum over k of a[4k + r] * b[4c + k], in double in the order of k, once
// rounded; the 4-component product is the case of one column.
float element(const float* a, const float* b_column, int r)
{
    double sum = double(a[r]) * b_column[0];
    for (int k = 1; k < 4; ++k)
        sum = sum + double(a[4 * k + r]) * b_column[k];
    return static_cast<float>(sum);
}

bool same_number(float expected, float actual)
{
    return std::isnan(expected) ? std::isnan(actual) : same_value(expected, actual);
}

class ProductVersionTest : public testing::TestWithParam<ProductVersion> {};

TEST_P(ProductVersionTest, AgreesWithTheElementByElementSums)
{
    std::mt19937 rng(11);
    for (int n = 0; n < 20000; ++n) {
        Matrix a, b;
        for (float& e : a)
            e = random_entry(rng);
        for (float& e : b)
            e = random_entry(rng);
        Vec4 mv4;
        Matrix mm;
        GetParam().mv4(mv4.data(), a.data(), b.data());
        GetParam().mm(mm.data(), a.data(), b.data());
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                const float expected = element(a.data(), &b[4 * c], r);
                ASSERT_TRUE(same_number(expected, mm[4 * c + r]))
                    << "matrix product, pair " << n << ", element " << 4 * c + r << ": expected "
                    << describe(expected) << ", got " << describe(mm[4 * c + r]);
                if (c == 0) {
                    ASSERT_TRUE(same_number(expected, mv4[r]))
                        << "vector product, pair " << n << ", element " << r;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Usable, ProductVersionTest, testing::ValuesIn(product_versions()),
                         version_name);

// The version a pointer names, for messages.
std::string name_of(const void* version)
{
    const std::pair<const void*, const char*> known[] = {
        {reinterpret_cast<const void*>(quor_inverse_plain), "plain inverse"},
        {reinterpret_cast<const void*>(quor_mult_mv4_plain), "plain vector product"},
        {reinterpret_cast<const void*>(quor_mult_mm_plain), "plain matrix product"},
#if defined(__x86_64__)
        {reinterpret_cast<const void*>(quor_inverse_avx512), "AVX-512 inverse"},
        {reinterpret_cast<const void*>(quor_mult_mv4_avx2), "AVX2 vector product"},
        {reinterpret_cast<const void*>(quor_mult_mm_avx2), "AVX2 matrix product"},
#endif
    };
    for (const auto& [address, name] : known)
        if (address == version) return name;
    return "an unknown function";
}

template <typename Fn>
std::string name_of(Fn* version)
{
    return name_of(reinterpret_cast<const void*>(version));
}

// Each export is bound, when the library is loaded, to the fastest version this processor
// runs, by the processor's own report of its features.
TEST(BoundVersionTest, EachExportCallsTheFastestVersionThisProcessorRuns)
{
    quor_inverse_fn* inverse = quor_inverse_plain;
    quor_product_fn* mv4 = quor_mult_mv4_plain;
    quor_product_fn* mm = quor_mult_mm_plain;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")
        && __builtin_cpu_supports("avx512dq"))
        inverse = quor_inverse_avx512;
    if (__builtin_cpu_supports("avx2")) {
        mv4 = quor_mult_mv4_avx2;
        mm = quor_mult_mm_avx2;
    }
#endif
    const QuorBoundVersions bound = quor_bound_versions();
    EXPECT_EQ(name_of(bound.inverse), name_of(inverse)) << "quorMatrixInversefv";
    EXPECT_EQ(name_of(bound.mv4), name_of(mv4)) << "quorMatrixMultMV4fv";
    EXPECT_EQ(name_of(bound.mm), name_of(mm)) << "quorMatrixMultMMfv";
}

}  // namespace
