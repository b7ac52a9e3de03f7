#include "coillib/engine/UpperVectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace brumo::engine {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// "vzeroupper" is an AVX instruction, which faults on a processor without
// it (or under a system that does not save the 256-bit registers, which
// the compiler's test of "avx" checks too): it is compiled for AVX apart
// and called only where the processor says it has AVX.
__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    // Asked once, and of the processor itself: the runtime may not have
    // read its features yet when a rating runs from a constructor.
    static const bool avx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return avx;
}

} // namespace

void clearUpperVectorState()
{
    if (hasAvx())
        zeroUpper();
}

#else

void clearUpperVectorState() {}

#endif

} // namespace brumo::engine
