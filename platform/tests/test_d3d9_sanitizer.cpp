// Sanitizer defaults of this test program, for the GL driver it loads.
//
// Mesa's driver is opened with dlopen and keeps thread-local data; LeakSanitizer's
// interception of __tls_get_addr then reads a bogus dynamic-TLS range at exit and its
// tracer crashes ("Tracer caught signal 11", exit code 1) although nothing leaked. Without
// that interception dynamic TLS of such libraries is not scanned; nothing of ours lives in it.
// Options given in ASAN_OPTIONS still take precedence.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
