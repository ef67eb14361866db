// The D3DX layer's file and effect paths, each beside its baseline:
//   Decode/Dds:        a 512x512 DXT5 file with its mip chain, read by our own reader
//   Decode/DdsToArgb:  the same, every level also decompressed to A8R8G8B8
//   Decode/Png:        a 512x512 A8R8G8B8 PNG decoded to pixels
//   Decode/Copy:       memcpy of the PNG's decoded pixel bytes (the floor for both)
//   Effect/Compile:    parsing and compiling a typical skinned effect (one vertex and one
//                      pixel shader) to GLSL
//   Effect/Parse:      the effect reader alone on the same file
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "tzp_d3dx_effect_parse.h"
#include "tzp_d3dx_hlsl.h"
#include "tzp_d3dx_image.h"

namespace {

using tzp::dx::ImageLevel;

// Measures decoding and effect compiling on inputs made in memory, so no data files are needed.
// Picture() supplies the pixels; DdsFile() and PngFile() encode them before the timed loop, and
// the decode benchmarks then read the finished bytes repeatedly. The effect benchmarks work on the
// text in kEffect instead. Decoded images and parsed effects are created inside the loops, so
// their allocation and release count in the times.
constexpr UINT kSize = 512;

ImageLevel Picture() {
  ImageLevel l;
  l.width = l.height = kSize;
  l.pitch = kSize * 4;
  l.bytes.resize(static_cast<size_t>(kSize) * kSize * 4);
  for (UINT y = 0; y < kSize; ++y)
    for (UINT x = 0; x < kSize; ++x) {
      uint8_t* p = &l.bytes[(static_cast<size_t>(y) * kSize + x) * 4];
      // The casts keep the low 8 bits, so the patterns wrap: at x = 86 the second byte is 258 -
      // 256 = 2. The last byte needs no wrap: x + y ends at 1022 and 1022 / 4 is 255, so it falls
      // from 255 to 0 along the diagonal.
      p[0] = static_cast<uint8_t>(x ^ y);
      p[1] = static_cast<uint8_t>(x * 3);
      p[2] = static_cast<uint8_t>(y * 5);
      p[3] = static_cast<uint8_t>(255 - (x + y) / 4);
    }
  return l;
}

// The header takes 128 bytes, the 4-byte magic plus the 124 written at offset 4, and the levels
// follow it directly, largest first. put() copies values in the host's byte order, which has to be
// little-endian for a valid file.
std::vector<uint8_t> DdsFile() {
  std::vector<uint8_t> f(128, 0);
  auto put = [&f](size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
  std::memcpy(f.data(), "DDS ", 4);
  put(4, 124);
  put(8, 0x21007);
  put(12, kSize);
  put(16, kSize);
  const UINT levels = tzp::dx::FullChain(kSize, kSize);
  put(28, levels);
  put(76, 32);
  put(80, 4);
  put(84, MAKEFOURCC('D', 'X', 'T', '5'));
  ImageLevel level = Picture();
  // Each level is halved from the unpacked pixels of the one before, not from its DXT5 form, so
  // compression losses do not add up down the chain. DXT5 stores a 4 x 4 block in 16 bytes: the
  // first level gives 128 * 128 * 16 = 262,144 bytes.
  for (UINT i = 0; i < levels; ++i) {
    ImageLevel packed, half;
    tzp::dx::FromArgb(D3DFMT_DXT5, level, packed);
    f.insert(f.end(), packed.bytes.begin(), packed.bytes.end());
    tzp::dx::HalfSize(level, half);
    level = half;
  }
  return f;
}

std::vector<uint8_t> PngFile() {
  std::vector<uint8_t> out;
  std::string error;
  tzp::dx::EncodeImage(D3DXIFF_PNG, Picture(), out, error);
  return out;
}

void BM_DecodeDds(benchmark::State& state) {
  const std::vector<uint8_t> file = DdsFile();
  for (auto _ : state) {
    tzp::dx::Image image;
    std::string error;
    benchmark::DoNotOptimize(tzp::dx::DecodeImage(file.data(), file.size(), image, error));
  }
  // Counts the compressed file's bytes, header and mip chain included, so this rate compares with
  // Decode/DdsToArgb but not directly with the PNG and copy rates.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodeDds)->Name("Decode/Dds");

void BM_DecodeDdsToArgb(benchmark::State& state) {
  const std::vector<uint8_t> file = DdsFile();
  for (auto _ : state) {
    tzp::dx::Image image;
    std::string error;
    tzp::dx::DecodeImage(file.data(), file.size(), image, error);
    for (const ImageLevel& l : image.levels) {
      ImageLevel argb;
      benchmark::DoNotOptimize(tzp::dx::ToArgb(image.format, l, argb));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodeDdsToArgb)->Name("Decode/DdsToArgb");

void BM_DecodePng(benchmark::State& state) {
  const std::vector<uint8_t> file = PngFile();
  for (auto _ : state) {
    tzp::dx::Image image;
    std::string error;
    benchmark::DoNotOptimize(tzp::dx::DecodeImage(file.data(), file.size(), image, error));
  }
  // Counts decoded bytes, 512 * 512 * 4 = 1,048,576 an iteration, as Decode/Copy does. The product
  // starts from an int64_t and so stays in 64 bits.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize * kSize * 4);
}
BENCHMARK(BM_DecodePng)->Name("Decode/Png");

void BM_DecodeCopy(benchmark::State& state) {
  const ImageLevel pixels = Picture();
  std::vector<uint8_t> out(pixels.bytes.size());
  for (auto _ : state) {
    std::memcpy(out.data(), pixels.bytes.data(), out.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_DecodeCopy)->Name("Decode/Copy");

// BM_EffectCompile names VS, PS and their profiles again, so a rename here has to be made there
// too.
const char kEffect[] = R"FX(
float4x4 g_WVP;
float4x3 g_Bones[79];
float4 g_Color;
float2 g_UVTrans;
texture g_Texture0;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; MinFilter = Linear; MagFilter = Linear; };
struct VS_IN { float4 pos : POSITION; float4 w : BLENDWEIGHT; float4 idx : BLENDINDICES; float2 uv : TEXCOORD0; };
struct VS_OUT { float4 pos : POSITION; float2 uv : TEXCOORD0; };
VS_OUT VS(VS_IN i)
{
    VS_OUT o;
    float3 p = mul(i.pos, g_Bones[(int)i.idx.x]) * i.w.x + mul(i.pos, g_Bones[(int)i.idx.y]) * i.w.y
             + mul(i.pos, g_Bones[(int)i.idx.z]) * i.w.z + mul(i.pos, g_Bones[(int)i.idx.w]) * i.w.w;
    o.pos = mul(float4(p, 1.0), g_WVP);
    o.uv = i.uv + g_UVTrans;
    return o;
}
float4 PS(VS_OUT i) : COLOR0 { return tex2D(g_Sampler0, i.uv) * g_Color; }
technique Main { pass P0 { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS();
                           AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; } }
)FX";

void BM_EffectCompile(benchmark::State& state) {
  for (auto _ : state) {
    tzp::dx::FxFile fx;
    std::string error;
    tzp::dx::ParseEffect(kEffect, sizeof(kEffect), fx, error);
    tzp::dx::HlslShader vs, ps;
    // Compiles the shader text that ParseEffect left in fx.hlsl, so parsing must come first and
    // its time is part of this result; Effect/Parse shows that share.
    benchmark::DoNotOptimize(tzp::dx::CompileHlsl(fx.hlsl, "VS", "vs_2_0", vs, error));
    benchmark::DoNotOptimize(tzp::dx::CompileHlsl(fx.hlsl, "PS", "ps_2_0", ps, error));
  }
}
BENCHMARK(BM_EffectCompile)->Name("Effect/Compile")->Unit(benchmark::kMillisecond);

void BM_EffectParse(benchmark::State& state) {
  for (auto _ : state) {
    tzp::dx::FxFile fx;
    std::string error;
    benchmark::DoNotOptimize(tzp::dx::ParseEffect(kEffect, sizeof(kEffect), fx, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof(kEffect)));
}
BENCHMARK(BM_EffectParse)->Name("Effect/Parse");

}  // namespace
BENCHMARK_MAIN();
