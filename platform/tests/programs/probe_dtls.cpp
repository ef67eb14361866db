// tzp_probe_dtls LIBRARY: opens the library (tzp_probe_dtls_lib) and starts threads that touch
// its thread-local data, each getting a dynamic TLS block; a thread whose block begins 16 bytes
// past a page boundary stays, blocked, the others end. After four stayed (or 20000 threads)
// it prints "held N of M" and returns 0 with those threads still running, so the leak check
// at exit (sanitizer builds) scans them. Started with GLIBC_TUNABLES=
// glibc.rtld.optional_static_tls=0, so that the C library gives the library no static TLS.
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

#include <cstdint>
#include <cstdio>

namespace {

typedef void* (*BlockFn)();
BlockFn g_Block = nullptr;
pthread_mutex_t g_Lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_Never = PTHREAD_COND_INITIALIZER;
sem_t g_Told;       // posted by each thread once it knows whether it stays
bool g_bStays = false;  // what the last thread told, read after the post
const int kHeld = 4;
const int kThreads = 20000;

void* Run(void*) {
  const uintptr_t block = reinterpret_cast<uintptr_t>(g_Block());
  g_bStays = block % 4096 == 16;
  const bool stays = g_bStays;
  sem_post(&g_Told);
  if (!stays) return nullptr;
  pthread_mutex_lock(&g_Lock);
  for (;;) pthread_cond_wait(&g_Never, &g_Lock);  // held until the process ends
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tzp_probe_dtls LIBRARY\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (library == nullptr) {
    std::fprintf(stderr, "tzp_probe_dtls: %s\n", dlerror());
    return 2;
  }
  g_Block = reinterpret_cast<BlockFn>(dlsym(library, "tzp_probe_dtls_block"));
  if (g_Block == nullptr) return 2;
  sem_init(&g_Told, 0, 0);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  int held = 0, started = 0;
  while (held < kHeld && started < kThreads) {
    pthread_t thread;
    if (pthread_create(&thread, &attr, Run, nullptr) != 0) break;
    ++started;
    while (sem_wait(&g_Told) != 0) {
    }
    if (g_bStays) {
      pthread_detach(thread);
      ++held;
    } else {
      pthread_join(thread, nullptr);
    }
  }
  pthread_attr_destroy(&attr);
  std::printf("held %d of %d\n", held, started);
  std::fflush(stdout);
  return 0;
}
