/* The 4x4 inverse as defined, step by step: Gauss-Jordan elimination in place on a double
 * working copy, with full pivoting and sign-changing exchanges that are undone at the end.
 * Every multiplication, addition and division is rounded to double on its own (the
 * library is built without contraction); each result is rounded once to float. */
#include "versions.h"

#include <math.h>

/* The float nearest to 1e-6; smaller pivots (or NaN) make the matrix singular. */
static const double kPivotThreshold = 9.999999974752427e-7;

/* W(r, c) of the column-major working copy. */
#define W(r, c) w[4 * (c) + (r)]

/* Index 4c + r of the pivot of step i. The elements W(r, c) with r >= i and c >= i are met
 * column by column, rows in order; each replaces the candidate unless the candidate's
 * magnitude is at least its own. So the first of the largest wins, and a NaN takes over. */
static int find_pivot(const double *w, int i)
{
    int best = 5 * i;
    for (int c = i; c < 4; ++c)
        for (int r = i; r < 4; ++r)
            if (!(fabs(w[best]) >= fabs(W(r, c))))
                best = 4 * c + r;
    return best;
}

/* Row a takes row b, and row b takes the old row a negated. */
static void exchange_rows(double *w, int a, int b)
{
    for (int c = 0; c < 4; ++c) {
        const double old_a = W(a, c);
        W(a, c) = W(b, c);
        W(b, c) = -old_a;
    }
}

/* Column a takes column b, and column b takes the old column a negated. */
static void exchange_columns(double *w, int a, int b)
{
    for (int r = 0; r < 4; ++r) {
        const double old_a = W(r, a);
        W(r, a) = W(r, b);
        W(r, b) = -old_a;
    }
}

/* One elimination step with the pivot p at W(i, i). */
static void eliminate(double *w, int i)
{
    const double p = W(i, i);
    for (int r = 0; r < 4; ++r)
        if (r != i)
            W(r, i) = -(W(r, i) / p);
    /* Uses the new column i; changes neither row i nor column i. */
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (r != i && c != i)
                W(r, c) = W(i, c) * W(r, i) + W(r, c);
    for (int c = 0; c < 4; ++c)
        if (c != i)
            W(i, c) = W(i, c) / p;
    W(i, i) = 1 / p;
}

QuorBool quor_inverse_plain(float *dst, const float *src)
{
    double w[16];
    for (int k = 0; k < 16; ++k)
        w[k] = src[k];

    int pivot_row[4], pivot_column[4];
    for (int i = 0; i < 4; ++i) {
        const int k = find_pivot(w, i);
        if (!(fabs(w[k]) >= kPivotThreshold))
            return 0;
        pivot_row[i] = k & 3;
        pivot_column[i] = k >> 2;
        if (pivot_row[i] > i)
            exchange_rows(w, i, pivot_row[i]);
        if (pivot_column[i] > i)
            exchange_columns(w, i, pivot_column[i]);
        eliminate(w, i);
    }

    /* A row exchange is undone by a column exchange and a column exchange by a row one;
     * this time what crosses into row or column j is negated. Step 3 exchanged nothing. */
    for (int j = 2; j >= 0; --j) {
        if (pivot_row[j] > j)
            exchange_columns(w, pivot_row[j], j);
        if (pivot_column[j] > j)
            exchange_rows(w, pivot_column[j], j);
    }

    for (int k = 0; k < 16; ++k)
        dst[k] = (float)w[k];
    return 1;
}
