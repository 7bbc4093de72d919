// The 4x4 inverse written out exactly as the elimination is defined, sub-step by sub-step,
// with no rearrangement. Every version of the library's inverse, its own plain one
// included, must agree with it bit for bit: written apart from the library, it checks
// that one too.
#pragma once

#include <cmath>

namespace quorlin_test {

inline bool reference_inverse(float* dst, const float* src)
{
    double w[16];
    auto W = [&w](int r, int c) -> double& { return w[4 * c + r]; };
    for (int k = 0; k < 16; ++k)
        w[k] = src[k];

    int row_of[4], column_of[4];
    for (int i = 0; i < 4; ++i) {
        int pr = i, pc = i;
        for (int c = i; c < 4; ++c)
            for (int r = i; r < 4; ++r)
                if (!(std::fabs(W(pr, pc)) >= std::fabs(W(r, c)))) {
                    pr = r;
                    pc = c;
                }
        const double p = W(pr, pc);
        if (!(std::fabs(p) >= 9.999999974752427e-7))
            return false;
        row_of[i] = pr;
        column_of[i] = pc;
        if (pr > i)
            for (int c = 0; c < 4; ++c) {
                const double old = W(i, c);
                W(i, c) = W(pr, c);
                W(pr, c) = -old;
            }
        if (pc > i)
            for (int r = 0; r < 4; ++r) {
                const double old = W(r, i);
                W(r, i) = W(r, pc);
                W(r, pc) = -old;
            }
        for (int r = 0; r < 4; ++r)
            if (r != i)
                W(r, i) = -(W(r, i) / p);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (r != i && c != i) {
                    const double product = W(i, c) * W(r, i);
                    W(r, c) = product + W(r, c);
                }
        for (int c = 0; c < 4; ++c)
            if (c != i)
                W(i, c) = W(i, c) / p;
        W(i, i) = 1 / p;
    }
    for (int j = 2; j >= 0; --j) {
        if (row_of[j] > j)
            for (int r = 0; r < 4; ++r) {
                const double old = W(r, j);
                W(r, j) = -W(r, row_of[j]);
                W(r, row_of[j]) = old;
            }
        if (column_of[j] > j)
            for (int c = 0; c < 4; ++c) {
                const double old = W(j, c);
                W(j, c) = -W(column_of[j], c);
                W(column_of[j], c) = old;
            }
    }
    for (int k = 0; k < 16; ++k)
        dst[k] = static_cast<float>(w[k]);
    return true;
}

}  // namespace quorlin_test
