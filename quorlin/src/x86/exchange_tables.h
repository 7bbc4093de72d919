/* Lane tables of the AVX-512 4x4 inverse, for a working copy held as 16 doubles in
 * column-major order (lane l = 4c + r holds W(r, c)).
 *
 * Entry [i][k] belongs to step i whose pivot was found at index k = 4C + R of the matrix
 * before the step's exchanges (rows i and R, then columns i and C; the old row and column
 * i arrive negated). Entries for pivots outside the step's block are never used; step 3
 * exchanges nothing (k = 15). Source tables give, for each lane, the lane of the matrix
 * before the exchanges to read; bit l of a sign table is set when lane l must be negated.
 *
 *   kExchange     the exchanged matrix W'.
 *   kRowSource    W'(i, c) in every lane of column c: the factor of the update.
 *   kColumnSource W'(r, i) in lane r of each column (eight lanes, both halves alike).
 *   kRowSign      the signs that turn W'(i, c) times the plain quotient of W'(r, i) by |p|
 *                 into W'(i, c) times -(W'(r, i) / p), for a positive pivot.
 *   kLineSource   column i and row i of W' in their own lanes.
 *   kLineSign     the signs of -(W'(r, i) / p) and W'(i, c) / p, for a positive pivot.
 *   kUndo...      undoing step j's exchanges: columns j and R, then rows j and C; what
 *                 arrives in column or row j is negated. */
#ifndef QUORLIN_EXCHANGE_TABLES_H
#define QUORLIN_EXCHANGE_TABLES_H

#include <stdint.h>

/* x with a and b exchanged. */
#define QX_SWAP(x, a, b) ((x) == (a) ? (b) : (x) == (b) ? (a) : (x))
#define QX_ROW(l) ((l) & 3)
#define QX_COL(l) ((l) >> 2)

#define QX_FORWARD(i, k, l) (4 * QX_SWAP(QX_COL(l), i, (k) >> 2) + QX_SWAP(QX_ROW(l), i, (k) & 3))
#define QX_UNDO(i, k, l) (4 * QX_SWAP(QX_COL(l), i, (k) & 3) + QX_SWAP(QX_ROW(l), i, (k) >> 2))

#define QX_FORWARD_NEGATE(i, k)                                                            \
    ((((k) & 3) > (i) ? 0x1111u << ((k) & 3) : 0u) ^ (((k) >> 2) > (i) ? 0xFu << ((k) & ~3) : 0u))
#define QX_UNDO_NEGATE(i, k)                                                               \
    ((((k) >> 2) > (i) ? 0x1111u << (i) : 0u) ^ (((k) & 3) > (i) ? 0xFu << 4 * (i) : 0u))
#define QX_NEGATED(i, k, l) ((QX_FORWARD_NEGATE(i, k) >> (l)) & 1u)

#define QX_ROW_SOURCE(i, k, l) QX_FORWARD(i, k, 4 * QX_COL(l) + (i))
#define QX_COLUMN_SOURCE(i, k, l) QX_FORWARD(i, k, 4 * (i) + QX_ROW(l))
#define QX_LINE_SOURCE(i, k, l) (QX_COL(l) == (i) ? QX_COLUMN_SOURCE(i, k, l) : QX_ROW_SOURCE(i, k, l))

#define QX_ROW_SIGN_BIT(i, k, l)                                                           \
    (QX_NEGATED(i, k, 4 * QX_COL(l) + (i)) ^ QX_NEGATED(i, k, 4 * (i) + QX_ROW(l))         \
     ^ (QX_ROW(l) != (i)))
#define QX_LINE_SIGN_BIT(i, k, l)                                                          \
    (QX_COL(l) == (i)   ? (QX_NEGATED(i, k, l) ^ (QX_ROW(l) != (i)))                       \
     : QX_ROW(l) == (i) ? QX_NEGATED(i, k, l)                                              \
                        : 0u)

/* Sixteen lanes, sixteen pivots, four steps. */
#define QX_8(F, i, k)                                                                      \
    {F(i, k, 0), F(i, k, 1), F(i, k, 2), F(i, k, 3), F(i, k, 4), F(i, k, 5), F(i, k, 6),   \
     F(i, k, 7)}
#define QX_16(F, i, k)                                                                     \
    {F(i, k, 0),  F(i, k, 1),  F(i, k, 2),  F(i, k, 3),  F(i, k, 4),  F(i, k, 5),          \
     F(i, k, 6),  F(i, k, 7),  F(i, k, 8),  F(i, k, 9),  F(i, k, 10), F(i, k, 11),         \
     F(i, k, 12), F(i, k, 13), F(i, k, 14), F(i, k, 15)}
#define QX_BITS(F, i, k)                                                                   \
    (F(i, k, 0) | F(i, k, 1) << 1 | F(i, k, 2) << 2 | F(i, k, 3) << 3 | F(i, k, 4) << 4    \
     | F(i, k, 5) << 5 | F(i, k, 6) << 6 | F(i, k, 7) << 7 | F(i, k, 8) << 8               \
     | F(i, k, 9) << 9 | F(i, k, 10) << 10 | F(i, k, 11) << 11 | F(i, k, 12) << 12         \
     | F(i, k, 13) << 13 | F(i, k, 14) << 14 | F(i, k, 15) << 15)
#define QX_PIVOTS(G, F, i)                                                                 \
    {G(F, i, 0),  G(F, i, 1),  G(F, i, 2),  G(F, i, 3),  G(F, i, 4),  G(F, i, 5),          \
     G(F, i, 6),  G(F, i, 7),  G(F, i, 8),  G(F, i, 9),  G(F, i, 10), G(F, i, 11),         \
     G(F, i, 12), G(F, i, 13), G(F, i, 14), G(F, i, 15)}
#define QX_STEPS(G, F)                                                                     \
    {QX_PIVOTS(G, F, 0), QX_PIVOTS(G, F, 1), QX_PIVOTS(G, F, 2), QX_PIVOTS(G, F, 3)}
#define QX_MASK(i, k) (QX_UNDO_NEGATE(i, k))
#define QX_MASKS(i) {QX_MASK(i, 0),  QX_MASK(i, 1),  QX_MASK(i, 2),  QX_MASK(i, 3),         \
                     QX_MASK(i, 4),  QX_MASK(i, 5),  QX_MASK(i, 6),  QX_MASK(i, 7),         \
                     QX_MASK(i, 8),  QX_MASK(i, 9),  QX_MASK(i, 10), QX_MASK(i, 11),        \
                     QX_MASK(i, 12), QX_MASK(i, 13), QX_MASK(i, 14), QX_MASK(i, 15)}

static const int64_t kExchange[4][16][16] __attribute__((aligned(64))) = QX_STEPS(QX_16, QX_FORWARD);
static const int64_t kRowSource[4][16][16] __attribute__((aligned(64))) = QX_STEPS(QX_16, QX_ROW_SOURCE);
static const int64_t kColumnSource[4][16][8] __attribute__((aligned(64))) = QX_STEPS(QX_8, QX_COLUMN_SOURCE);
static const int64_t kLineSource[4][16][16] __attribute__((aligned(64))) = QX_STEPS(QX_16, QX_LINE_SOURCE);
static const uint16_t kExchangeSign[4][16] = QX_STEPS(QX_BITS, QX_NEGATED);
static const uint16_t kRowSign[4][16] = QX_STEPS(QX_BITS, QX_ROW_SIGN_BIT);
static const uint16_t kLineSign[4][16] = QX_STEPS(QX_BITS, QX_LINE_SIGN_BIT);

static const int64_t kUndo[3][16][16] __attribute__((aligned(64))) = {
    QX_PIVOTS(QX_16, QX_UNDO, 0), QX_PIVOTS(QX_16, QX_UNDO, 1), QX_PIVOTS(QX_16, QX_UNDO, 2)};
static const uint16_t kUndoSign[3][16] = {QX_MASKS(0), QX_MASKS(1), QX_MASKS(2)};

#undef QX_MASKS
#undef QX_MASK
#undef QX_STEPS
#undef QX_PIVOTS
#undef QX_BITS
#undef QX_16
#undef QX_8
#undef QX_LINE_SIGN_BIT
#undef QX_ROW_SIGN_BIT
#undef QX_LINE_SOURCE
#undef QX_COLUMN_SOURCE
#undef QX_ROW_SOURCE
#undef QX_NEGATED
#undef QX_UNDO_NEGATE
#undef QX_FORWARD_NEGATE
#undef QX_UNDO
#undef QX_FORWARD
#undef QX_COL
#undef QX_ROW
#undef QX_SWAP

#endif /* QUORLIN_EXCHANGE_TABLES_H */
