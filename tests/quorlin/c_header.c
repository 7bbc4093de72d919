/* Compiled as C11: the public header must serve C callers with the same one-byte result. */
#include <quorlin/quorlin.h>

#include <assert.h>

static_assert(sizeof(QuorBool) == 1, "QuorBool is one byte");

/* Normalises (3, 4, 0) in place through the C declarations; 1 when all came out right. */
int quorlin_c_normalize_in_place(void)
{
    float v[3] = {3.0f, 4.0f, 0.0f};
    QuorBool ok = quorVertexNormalize3fv(v, v);
    return ok == 1 && v[0] == 0.6f && v[1] == 0.8f && v[2] == 0.0f;
}
