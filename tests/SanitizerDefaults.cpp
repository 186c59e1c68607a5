// Sanitizer defaults of every test program in the sanitized build; ASAN_OPTIONS adds to them.
//
// The __tls_get_addr interceptor takes a thread-local block of a loaded library that starts 16
// bytes past a page for one with glibc 2.19's header before it, reads a size from that, and
// LeakSanitizer's tracer then crashes at exit; whether a block lands there depends on the heap's
// layout. Without the interceptor such blocks are not scanned as roots: the libraries that keep
// objects there (Mesa's) have their suppressions.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
