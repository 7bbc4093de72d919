/* Lane sources of the row and column exchanges of the 4x4 inverse, for a working copy held
 * as 16 doubles in column-major order (lane 4c + r holds W(r, c)).
 *
 * Entry [i][k] belongs to step i whose pivot was found at index k = 4C + R: the exchanged
 * matrix takes lane 4c + r from lane kExchange[i][k][4c + r] of the old one. Entries for
 * pivots outside the step's block are never used. Bit 4c + r of kForwardNegate[i][k] (or
 * kUndoNegate) is set when that lane arrives negated. kQuotientSource and kQuotientNegate
 * gather the pivot column and row of step i straight from the matrix before its
 * exchanges. */
#ifndef QUORLIN_EXCHANGE_TABLES_H
#define QUORLIN_EXCHANGE_TABLES_H

#include <stdint.h>

/* x with a and b exchanged. */
#define QX_SWAP(x, a, b) ((x) == (a) ? (b) : (x) == (b) ? (a) : (x))

/* Elimination: rows i and R, then columns i and C. */
#define QX_FORWARD(i, k, l) (4 * QX_SWAP((l) >> 2, i, (k) >> 2) + QX_SWAP((l) & 3, i, (k) & 3))
/* Undoing: columns i and R, then rows i and C. */
#define QX_UNDO(i, k, l) (4 * QX_SWAP((l) >> 2, i, (k) & 3) + QX_SWAP((l) & 3, i, (k) >> 2))

/* Elimination: the old row i arrives in row R, the old column i in column C, negated. */
#define QX_FORWARD_NEGATE(i, k)                                                            \
    (((k) & 3) > (i) ? 0x1111u << ((k) & 3) : 0u) ^ (((k) >> 2) > (i) ? 0xFu << ((k) & ~3) : 0u)
/* Undoing: what arrives in column i (when R > i) and in row i (when C > i) is negated. */
#define QX_UNDO_NEGATE(i, k)                                                               \
    (((k) >> 2) > (i) ? 0x1111u << (i) : 0u) ^ (((k) & 3) > (i) ? 0xFu << 4 * (i) : 0u)

/* The quotients of step i, from the matrix before its exchanges: lanes 0-3 column i, lanes
 * 4-7 row i of the exchanged matrix. Step 3 exchanges nothing (k = 15). */
#define QX_QUOTIENT_LANE(i, l) ((l) < 4 ? 4 * (i) + (l) : 4 * ((l) - 4) + (i))
#define QX_QUOTIENT(i, k, l) QX_FORWARD(i, k, QX_QUOTIENT_LANE(i, l))
/* Bit l: the exchange negated that element, or it is in column i off the pivot (the
 * column's quotients are negated). */
#define QX_QUOTIENT_BIT(i, k, l)                                                           \
    ((((QX_FORWARD_NEGATE(i, k)) >> QX_QUOTIENT_LANE(i, l)) & 1u) ^ ((l) < 4 && (l) != (i)))
#define QX_QUOTIENT_NEGATE(i, k)                                                           \
    (QX_QUOTIENT_BIT(i, k, 0) | QX_QUOTIENT_BIT(i, k, 1) << 1 | QX_QUOTIENT_BIT(i, k, 2) << 2 \
     | QX_QUOTIENT_BIT(i, k, 3) << 3 | QX_QUOTIENT_BIT(i, k, 4) << 4                       \
     | QX_QUOTIENT_BIT(i, k, 5) << 5 | QX_QUOTIENT_BIT(i, k, 6) << 6                       \
     | QX_QUOTIENT_BIT(i, k, 7) << 7)

#define QX_EIGHT(F, i, k)                                                                  \
    {F(i, k, 0), F(i, k, 1), F(i, k, 2), F(i, k, 3), F(i, k, 4), F(i, k, 5), F(i, k, 6),   \
     F(i, k, 7)}
#define QX_STEP8(F, i)                                                                     \
    {QX_EIGHT(F, i, 0),  QX_EIGHT(F, i, 1),  QX_EIGHT(F, i, 2),  QX_EIGHT(F, i, 3),        \
     QX_EIGHT(F, i, 4),  QX_EIGHT(F, i, 5),  QX_EIGHT(F, i, 6),  QX_EIGHT(F, i, 7),        \
     QX_EIGHT(F, i, 8),  QX_EIGHT(F, i, 9),  QX_EIGHT(F, i, 10), QX_EIGHT(F, i, 11),       \
     QX_EIGHT(F, i, 12), QX_EIGHT(F, i, 13), QX_EIGHT(F, i, 14), QX_EIGHT(F, i, 15)}

#define QX_LANES(F, i, k)                                                                  \
    {F(i, k, 0),  F(i, k, 1),  F(i, k, 2),  F(i, k, 3),  F(i, k, 4),  F(i, k, 5),          \
     F(i, k, 6),  F(i, k, 7),  F(i, k, 8),  F(i, k, 9),  F(i, k, 10), F(i, k, 11),         \
     F(i, k, 12), F(i, k, 13), F(i, k, 14), F(i, k, 15)}
#define QX_STEP(F, i)                                                                      \
    {QX_LANES(F, i, 0),  QX_LANES(F, i, 1),  QX_LANES(F, i, 2),  QX_LANES(F, i, 3),        \
     QX_LANES(F, i, 4),  QX_LANES(F, i, 5),  QX_LANES(F, i, 6),  QX_LANES(F, i, 7),        \
     QX_LANES(F, i, 8),  QX_LANES(F, i, 9),  QX_LANES(F, i, 10), QX_LANES(F, i, 11),       \
     QX_LANES(F, i, 12), QX_LANES(F, i, 13), QX_LANES(F, i, 14), QX_LANES(F, i, 15)}

static const int64_t kForwardExchange[3][16][16] __attribute__((aligned(64))) = {
    QX_STEP(QX_FORWARD, 0), QX_STEP(QX_FORWARD, 1), QX_STEP(QX_FORWARD, 2)};
static const int64_t kUndoExchange[3][16][16] __attribute__((aligned(64))) = {
    QX_STEP(QX_UNDO, 0), QX_STEP(QX_UNDO, 1), QX_STEP(QX_UNDO, 2)};

#define QX_SIGNS(F, i)                                                                     \
    {F(i, 0),  F(i, 1),  F(i, 2),  F(i, 3),  F(i, 4),  F(i, 5),  F(i, 6),  F(i, 7),         \
     F(i, 8),  F(i, 9),  F(i, 10), F(i, 11), F(i, 12), F(i, 13), F(i, 14), F(i, 15)}

static const uint16_t kForwardNegate[3][16] = {
    QX_SIGNS(QX_FORWARD_NEGATE, 0), QX_SIGNS(QX_FORWARD_NEGATE, 1), QX_SIGNS(QX_FORWARD_NEGATE, 2)};
static const uint16_t kUndoNegate[3][16] = {
    QX_SIGNS(QX_UNDO_NEGATE, 0), QX_SIGNS(QX_UNDO_NEGATE, 1), QX_SIGNS(QX_UNDO_NEGATE, 2)};

static const int64_t kQuotientSource[4][16][8] __attribute__((aligned(64))) = {
    QX_STEP8(QX_QUOTIENT, 0), QX_STEP8(QX_QUOTIENT, 1), QX_STEP8(QX_QUOTIENT, 2),
    QX_STEP8(QX_QUOTIENT, 3)};
static const uint8_t kQuotientNegate[4][16] = {
    QX_SIGNS(QX_QUOTIENT_NEGATE, 0), QX_SIGNS(QX_QUOTIENT_NEGATE, 1),
    QX_SIGNS(QX_QUOTIENT_NEGATE, 2), QX_SIGNS(QX_QUOTIENT_NEGATE, 3)};

#undef QX_STEP8
#undef QX_EIGHT
#undef QX_QUOTIENT_NEGATE
#undef QX_QUOTIENT_BIT
#undef QX_QUOTIENT
#undef QX_QUOTIENT_LANE
#undef QX_SIGNS
#undef QX_UNDO_NEGATE
#undef QX_FORWARD_NEGATE
#undef QX_STEP
#undef QX_LANES
#undef QX_UNDO
#undef QX_FORWARD
#undef QX_SWAP

#endif /* QUORLIN_EXCHANGE_TABLES_H */
