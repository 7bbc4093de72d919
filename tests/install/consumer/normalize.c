/* A program outside the project that uses the installed quorlin: normalises (3, 4, 0). */
#include <quorlin/quorlin.h>
#include <stdio.h>

int main(void)
{
    const float v[3] = {3.0f, 4.0f, 0.0f};
    float n[3];
    if (!quorVertexNormalize3fv(n, v))
        return 1;
    printf("%g %g %g\n", n[0], n[1], n[2]);
    return 0;
}
