// The sanitizer defaults of every program of the sanitizer tree and of every fuzz target (their
// CMakeLists add this unit to each executable). Options given in ASAN_OPTIONS still take
// precedence.
//
// intercept_tls_get_addr=0: this compiler's AddressSanitizer runtime records the bounds of
// each dynamic TLS block (the thread-local data of a library opened with dlopen: Mesa's GL
// driver, the X11 libraries) through its __tls_get_addr interception. A block that begins 16
// bytes past a page boundary it takes for the layout of C libraries before 2.25 and reads
// its bounds from the two words before it, which here are the allocator's chunk header; at
// exit LeakSanitizer's tracer scans that made-up range and dies ("Tracer caught signal 11",
// "LeakSanitizer has encountered a fatal error", exit code 1) although nothing leaked, about
// once in 64 such blocks. Without the interception the blocks are not scanned as roots; they
// are heap chunks reached from the thread's own block table, so what they point to is still
// reached and the leak check loses nothing.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TZP_SANITIZE_ADDRESS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TZP_SANITIZE_ADDRESS)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
