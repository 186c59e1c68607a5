/*
 * Replaces the global operator new and operator delete with versions built on malloc and free,
 * which add to g_allocations while g_countAllocations is set. The array forms of new call the
 * matching scalar form, so one array counts once. Every delete is a plain free, which takes memory
 * from malloc and aligned_alloc alike.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    if (dsp::test::g_countAllocations) {
        ++dsp::test::g_allocations;
    }
    // A request for 0 bytes asks for 1, because malloc(0) may return null and that would be thrown
    // as bad_alloc.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (dsp::test::g_countAllocations) {
        ++dsp::test::g_allocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (dsp::test::g_countAllocations) {
        ++dsp::test::g_allocations;
    }
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at alignment 16
    // become 35 / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
