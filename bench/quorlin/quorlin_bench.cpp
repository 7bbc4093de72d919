// quorlin against GLM (float) and Eigen (float and double) on the same pool of random,
// well-conditioned matrices and vectors, cycled, each in the precision it computes in
// (quorlin computes in float, and normalises in double too). Each benchmark times one call per
// iteration; results are escaped through an asm barrier of our own rather than
// benchmark::DoNotOptimize, which Debian's build has been seen to miscompile.
#include "bench_summary.h"

#include <quorlin/quorlin.h>

#include <Eigen/Dense>
#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kPoolSize = 1024;  // a power of two, cycled with a mask

// Makes the pointed-to memory look read and written, so the work cannot be dropped.
template <typename T>
inline void escape(T* p)
{
    // Emits no instruction. The pointer operand and the memory clobber make the compiler assume
    // the buffer is read and changed here, so results must really be stored before this point and
    // nothing known about memory carries past it.
    asm volatile("" : : "r"(p) : "memory");
}

// The same random inputs in each library's own types: index n stands for the same matrix or vector
// in every container, so peers do equal work. The double versions are widened from the floats,
// which is exact.
struct Pool {
    std::vector<std::array<float, 16>> matrices, others;
    std::vector<std::array<float, 4>> vectors;
    std::vector<glm::mat4> glm_matrices, glm_others;
    std::vector<glm::vec4> glm_vectors;
    std::vector<std::array<double, 4>> vectors_d;
    std::vector<Eigen::Matrix4f> eigen_f, eigen_f_others;
    std::vector<Eigen::Vector4f> eigen_f_vectors;
    std::vector<Eigen::Vector3f> eigen_f_vectors3;
    std::vector<Eigen::Matrix4d> eigen_d, eigen_d_others;
    std::vector<Eigen::Vector4d> eigen_vectors;
    std::vector<Eigen::Vector3d> eigen_vectors3;

    Pool()
    {
        // The fixed seed gives every run of the program the same inputs, so timings from separate
        // runs can be compared.
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> entry(-1.0f, 1.0f);
        auto random_matrix = [&] {
            std::array<float, 16> m;
            for (float& e : m)
                e = entry(rng);
            // Elements 0, 5, 10 and 15 are the diagonal. Moving each away from zero (0.3 becomes
            // 4.3, -0.3 becomes -4.3) makes its magnitude at least 4, while the other three
            // entries of its row add up to at most 3, so every matrix is invertible.
            for (int k = 0; k < 4; ++k)  // diagonally dominant: well conditioned
                m[5 * k] += m[5 * k] < 0 ? -4.0f : 4.0f;
            return m;
        };
        for (std::size_t n = 0; n < kPoolSize; ++n) {
            matrices.push_back(random_matrix());
            others.push_back(random_matrix());
            // Braces evaluate the draws left to right, which keeps the sequence fixed. The
            // components lie within -10 to 10, with w set to 1.
            vectors.push_back({entry(rng) * 10, entry(rng) * 10, entry(rng) * 10, 1.0f});
        }
        for (std::size_t n = 0; n < kPoolSize; ++n) {
            glm_matrices.push_back(glm::make_mat4(matrices[n].data()));
            glm_others.push_back(glm::make_mat4(others[n].data()));
            glm_vectors.emplace_back(vectors[n][0], vectors[n][1], vectors[n][2], vectors[n][3]);
            // The maps only view the 16 floats; push_back makes the copies. GLM and Eigen both
            // store columns first by default, so each reads the array as the same matrix.
            const Eigen::Map<const Eigen::Matrix4f> a(matrices[n].data()), b(others[n].data());
            eigen_f.push_back(a);
            eigen_f_others.push_back(b);
            eigen_d.push_back(a.cast<double>());
            eigen_d_others.push_back(b.cast<double>());
            const Eigen::Map<const Eigen::Vector4f> v(vectors[n].data());
            eigen_f_vectors.push_back(v);
            eigen_f_vectors3.push_back(v.head<3>());
            eigen_vectors.push_back(v.cast<double>());
            eigen_vectors3.push_back(v.head<3>().cast<double>());
            vectors_d.push_back({vectors[n][0], vectors[n][1], vectors[n][2], vectors[n][3]});
        }
    }
};

// Built on the first call and read-only afterwards. Peers within a group call this equally often
// per iteration, so the lookup weighs on them alike.
const Pool& pool()
{
    static const Pool instance;
    return instance;
}

// Runs op(index) once per iteration over the cycled pool.
template <typename Op>
void cycle(benchmark::State& state, Op op)
{
    // Each call starts again at index 0, so every benchmark walks the pool in the same order.
    std::size_t n = 0;
    for (auto _ : state) {
        op(n);
        // The mask wraps the index without a division: 1023 + 1 = 1024, and 1024 & 1023 = 0. It
        // works only while kPoolSize is a power of two.
        n = (n + 1) & (kPoolSize - 1);
    }
}

// 3-vector normalisation
void normalize_quorlin(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        float out[3];
        escape(out);
        quorVertexNormalize3fv(out, pool().vectors[n].data());
        escape(out);
    });
}
void normalize_glm(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        // The vec3 conversion drops w, so only x, y and z are normalised.
        glm::vec3 out = glm::normalize(glm::vec3(pool().glm_vectors[n]));
        escape(&out);
    });
}
void normalize_quorlin_double(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        double out[3];
        escape(out);
        quorVertexNormalize3dv(out, pool().vectors_d[n].data());
        escape(out);
    });
}
void normalize_eigen_float(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Vector3f out = pool().eigen_f_vectors3[n].normalized();
        escape(&out);
    });
}
void normalize_eigen_double(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Vector3d out = pool().eigen_vectors3[n].normalized();
        escape(&out);
    });
}

// 4x4 inverse
void inverse_quorlin(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        float out[16];
        escape(out);
        QuorBool ok = quorMatrixInversefv(out, pool().matrices[n].data());
        // The returned flag is escaped as well as the matrix, so the work behind it counts as
        // used.
        escape(&ok);
        escape(out);
    });
}
void inverse_glm(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        glm::mat4 out = glm::inverse(pool().glm_matrices[n]);
        escape(&out);
    });
}
void inverse_eigen_float(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Matrix4f out = pool().eigen_f[n].inverse();
        escape(&out);
    });
}
void inverse_eigen_double(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Matrix4d out = pool().eigen_d[n].inverse();
        escape(&out);
    });
}
void inverse_eigen_fullpivlu(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        // A second double entry for Eigen: LU with full pivoting, against the direct inverse()
        // that Eigen provides for fixed 4x4 matrices.
        Eigen::Matrix4d out = Eigen::FullPivLU<Eigen::Matrix4d>(pool().eigen_d[n]).inverse();
        escape(&out);
    });
}

// Matrix product
void product_quorlin(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        float out[16];
        escape(out);
        quorMatrixMultMMfv(out, pool().matrices[n].data(), pool().others[n].data());
        escape(out);
    });
}
void product_glm(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        glm::mat4 out = pool().glm_matrices[n] * pool().glm_others[n];
        escape(&out);
    });
}
void product_eigen_float(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        // Naming the matrix type forces the evaluation here; with auto, out would be an
        // unevaluated product expression.
        Eigen::Matrix4f out = pool().eigen_f[n] * pool().eigen_f_others[n];
        escape(&out);
    });
}
void product_eigen_double(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Matrix4d out = pool().eigen_d[n] * pool().eigen_d_others[n];
        escape(&out);
    });
}

// Matrix-vector product
void transform_quorlin(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        float out[4];
        escape(out);
        quorMatrixMultMV4fv(out, pool().matrices[n].data(), pool().vectors[n].data());
        escape(out);
    });
}
void transform_glm(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        glm::vec4 out = pool().glm_matrices[n] * pool().glm_vectors[n];
        escape(&out);
    });
}
void transform_eigen_float(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Vector4f out = pool().eigen_f[n] * pool().eigen_f_vectors[n];
        escape(&out);
    });
}
void transform_eigen_double(benchmark::State& s)
{
    cycle(s, [&](std::size_t n) {
        Eigen::Vector4d out = pool().eigen_d[n] * pool().eigen_vectors[n];
        escape(&out);
    });
}

// Names matter to the summary: the part after the last slash is the peer, the rest its group, and
// ratios appear only where a peer is called exactly "quorlin". So inverse/double lists its two
// Eigen entries without a ratio.
void register_all()
{
    const struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } table[] = {
        {"normalize3/float/quorlin", normalize_quorlin},
        {"normalize3/float/glm", normalize_glm},
        {"normalize3/float/eigen", normalize_eigen_float},
        {"normalize3/double/quorlin", normalize_quorlin_double},
        {"normalize3/double/eigen", normalize_eigen_double},
        {"inverse/float/quorlin", inverse_quorlin},
        {"inverse/float/glm", inverse_glm},
        {"inverse/float/eigen", inverse_eigen_float},
        {"inverse/double/eigen", inverse_eigen_double},
        {"inverse/double/eigen_fullpivlu", inverse_eigen_fullpivlu},
        {"product/float/quorlin", product_quorlin},
        {"product/float/glm", product_glm},
        {"product/float/eigen", product_eigen_float},
        {"product/double/eigen", product_eigen_double},
        {"transform4/float/quorlin", transform_quorlin},
        {"transform4/float/glm", transform_glm},
        {"transform4/float/eigen", transform_eigen_float},
        {"transform4/double/eigen", transform_eigen_double},
    };
    // Only aggregates reach the reporter, which picks out the median of the nine repetitions. At
    // 0.05 s or more each, a benchmark takes at least 0.45 s.
    for (const auto& entry : table)
        benchmark::RegisterBenchmark(entry.name, entry.fn)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true)
            ->MinTime(0.05);
}

}  // namespace

int main(int argc, char** argv)
{
    // Builds the inputs now, so that the first benchmark doesn't time their construction.
    pool();
    register_all();
    // Removes the library's own flags from argv, so the check after it sees just what is left
    // over.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
