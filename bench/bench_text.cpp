// Text conversions of the kernel: UTF-16 (records) -> wide -> CP936 -> wide -> UTF-16,
// each step and the whole chain, beside a plain copy of the same UTF-16 bytes. Throughput
// counts the UTF-16 input bytes, so the ratios read directly.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "RXKernel_String.h"

namespace {

// Chinese text with ASCII mixed in, as chat lines, item names and table cells are.
std::u16string MakeUtf16Text() {
  // Each character here must exist in CP936, or the comparison at the end of BM_RoundTrip fails.
  const std::wstring line = L"【系统】玩家 Hero_01 获得了 [紫色] 灵剑·破军 x1，当前等级 Lv.85，经验 123456/999999。\n";
  // The loop below adds whole lines until the text holds at least 16,384 characters (not bytes),
  // so no line is cut and the last one may overshoot.
  std::wstring text;
  while (text.size() < 16 * 1024) text += line;
  return tzp::WideToUtf16(text);
}

// Built on the first call and then shared, so the reference stays valid; the benchmarks first call
// it in their setup, outside the timed loop.
const std::u16string& Utf16Text() {
  static const std::u16string text = MakeUtf16Text();
  return text;
}

int64_t Utf16Bytes() { return static_cast<int64_t>(Utf16Text().size() * sizeof(WCHAR)); }

void BM_Copy(benchmark::State& state) {
  const std::u16string& src = Utf16Text();
  std::vector<char> dst(src.size() * sizeof(WCHAR));
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), dst.size());
    benchmark::DoNotOptimize(dst.data());
    // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * Utf16Bytes());
}
BENCHMARK(BM_Copy);

void BM_Utf16ToWide(benchmark::State& state) {
  const std::u16string& src = Utf16Text();
  for (auto _ : state) {
    // A new string each pass, so its allocation and release are part of the measured time.
    std::wstring wide = tzp::Utf16ToWide(src);
    benchmark::DoNotOptimize(wide.data());
  }
  state.SetBytesProcessed(state.iterations() * Utf16Bytes());
}
BENCHMARK(BM_Utf16ToWide);

void BM_WideToAnsi(benchmark::State& state) {
  const std::wstring wide = tzp::Utf16ToWide(Utf16Text());
  // Declared outside the loop, so constructing and destroying the string is not timed.
  std::string ansi;
  for (auto _ : state) {
    CRXKernel_String::Unicode2Ansi(wide.c_str(), ansi);
    benchmark::DoNotOptimize(ansi.data());
  }
  state.SetBytesProcessed(state.iterations() * Utf16Bytes());
}
BENCHMARK(BM_WideToAnsi);

void BM_AnsiToWide(benchmark::State& state) {
  std::string ansi;
  // The temporary wide string lives until the end of this statement, so its c_str() stays valid
  // during the call.
  CRXKernel_String::Unicode2Ansi(tzp::Utf16ToWide(Utf16Text()).c_str(), ansi);
  std::wstring wide;
  for (auto _ : state) {
    CRXKernel_String::Ansi2Unicode(ansi.c_str(), wide);
    benchmark::DoNotOptimize(wide.data());
  }
  state.SetBytesProcessed(state.iterations() * Utf16Bytes());
}
BENCHMARK(BM_AnsiToWide);

void BM_WideToUtf16(benchmark::State& state) {
  // Widened once before the loop, so only the way back to UTF-16 is timed.
  const std::wstring wide = tzp::Utf16ToWide(Utf16Text());
  for (auto _ : state) {
    std::u16string units = tzp::WideToUtf16(wide);
    benchmark::DoNotOptimize(units.data());
  }
  state.SetBytesProcessed(state.iterations() * Utf16Bytes());
}
BENCHMARK(BM_WideToUtf16);

void BM_RoundTrip(benchmark::State& state) {
  const std::u16string& src = Utf16Text();
  std::string ansi;
  std::wstring wide;
  for (auto _ : state) {
    CRXKernel_String::Unicode2Ansi(tzp::Utf16ToWide(src).c_str(), ansi);
    CRXKernel_String::Ansi2Unicode(ansi.c_str(), wide);
    std::u16string back = tzp::WideToUtf16(wide);
    benchmark::DoNotOptimize(back.data());
  }
  // Checks the last pass only: wide outlives the loop while back does not, so it is converted once
  // more here, untimed.
  if (tzp::WideToUtf16(wide) != src) state.SkipWithError("round trip changed the text");
  state.SetBytesProcessed(state.iterations() * Utf16Bytes());
}
BENCHMARK(BM_RoundTrip);

}  // namespace

BENCHMARK_MAIN();
