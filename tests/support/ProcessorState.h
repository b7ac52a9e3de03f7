#pragma once
// What the processor says of its vector registers: whether the upper halves
// of the 256-bit registers are marked in use (XINUSE bit 2, read with
// "xgetbv" and ECX = 1), which makes every 128-bit vector instruction of
// code such as the maths library's pay a penalty on many processors. Tests
// and benchmarks read it around a call into the coil library.
//
// Header only, x86 only: elsewhere, and on a processor without AVX or
// without that reading (CPUID leaf 0xD, sub-leaf 1, EAX bit 2), the state
// cannot be read and nothing here touches it.

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace processor_state {

#if defined(__x86_64__) || defined(__i386__)

// True when the processor has AVX, the system saves its registers, and the
// processor tells which parts of its state are in use. Asked once: CPUID
// is slow (under a hypervisor each one leaves the virtual machine).
inline bool bReadable()
{
    static const bool readable = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX))
            return false;
        std::uint32_t lo = 0, hi = 0;
        asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        if ((lo & 6u) != 6u) // the system saves the SSE and the upper AVX state
            return false;
        if (__get_cpuid_max(0, nullptr) < 0xD)
            return false;
        __cpuid_count(0xD, 1, a, b, c, d);
        return (a & 4u) != 0;
    }();
    return readable;
}

// The upper halves of the 256-bit registers are marked in use (only where
// bReadable()).
inline bool bUpperHalvesInUse()
{
    std::uint32_t lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4u) != 0;
}

// Marks them in use, as code compiled for AVX that does not clear them
// leaves them (only where bReadable()). The register is one no caller
// keeps a value in across this call.
inline void vDirtyUpperHalves()
{
    // Every bit of ymm15 set (the comparison that is always true).
    asm volatile("vcmpps $15, %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}

#else

inline bool bReadable() { return false; }
inline bool bUpperHalvesInUse() { return false; }
inline void vDirtyUpperHalves() {}

#endif

// The upper halves' mark as a benchmark reports it: 1 in use, 0 free, -1
// where it cannot be read; and as a text, "unknown" for the last.
inline double dUpperHalves()
{
    if (!bReadable())
        return -1;
    return bUpperHalvesInUse() ? 1 : 0;
}
inline const char *szUpperHalves()
{
    if (!bReadable())
        return "unknown";
    return bUpperHalvesInUse() ? "1" : "0";
}

} // namespace processor_state
