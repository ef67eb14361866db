// A library with thread-local data, opened with dlopen by tzp_probe_dtls: each thread that
// touches it gets a dynamic TLS block of its own (48 bytes, allocated by the C library on
// the first access).
extern "C" {
__thread char g_tzpProbeBlock[48];

// The thread's block (its first byte is the block's first byte).
void* tzp_probe_dtls_block() {
  g_tzpProbeBlock[0] = 1;
  return g_tzpProbeBlock;
}
}
