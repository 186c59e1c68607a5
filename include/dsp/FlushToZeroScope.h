#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace dsp {

// Sets the processor's flush-to-zero and denormals-are-zero modes while it exists and restores
// the previous modes when it ends: subnormal operands and results count as zero, so a decaying
// signal costs no more than any other. Audio thread, around one block; one register read and at
// most two writes, no system call. Elsewhere than x86 and ARM64 it does nothing.
class FlushToZeroScope {
public:
    FlushToZeroScope() : m_saved(read())
    {
        if ((m_saved & MODE_BITS) != MODE_BITS) {
            write(m_saved | MODE_BITS);
        }
    }
    ~FlushToZeroScope()
    {
        if ((m_saved & MODE_BITS) != MODE_BITS) {
            write(m_saved);
        }
    }
    FlushToZeroScope(const FlushToZeroScope&) = delete;
    FlushToZeroScope& operator=(const FlushToZeroScope&) = delete;

    // The current control word of the floating-point unit (0 where unsupported).
    static uint64_t read()
    {
#if defined(__x86_64__) || defined(__i386__)
        return _mm_getcsr();
#elif defined(__aarch64__)
        uint64_t fpcr = 0;
        asm volatile("mrs %0, fpcr" : "=r"(fpcr));
        return fpcr;
#else
        return 0;
#endif
    }

private:
#if defined(__x86_64__) || defined(__i386__)
    // MXCSR flush-to-zero (bit 15) and denormals-are-zero (bit 6).
    static constexpr uint64_t MODE_BITS = 0x8040;
#elif defined(__aarch64__)
    // FPCR flush-to-zero (bit 24), which covers inputs as well.
    static constexpr uint64_t MODE_BITS = uint64_t{1} << 24;
#else
    static constexpr uint64_t MODE_BITS = 0;
#endif

    static void write(uint64_t word)
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(static_cast<unsigned int>(word));
#elif defined(__aarch64__)
        asm volatile("msr fpcr, %0" : : "r"(word));
#else
        (void)word;
#endif
    }

    uint64_t m_saved;
};

} // namespace dsp
