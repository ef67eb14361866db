/*
 * Wraps the LZMA SDK's encoder and decoder as two calls that keep no state between them. Each
 * checks its arguments, runs the SDK on local copies of the lengths and writes those back even
 * when the SDK fails; a rejected argument leaves them untouched.
 */
#include "RXKernel_Lzma.h"

#include <cstdlib>

#include "LzmaDec.h"
#include "LzmaEnc.h"

namespace {

void* SzAlloc(void*, size_t size) { return size ? std::malloc(size) : nullptr; }
void SzFree(void*, void* address) { std::free(address); }
ISzAlloc g_Alloc = {SzAlloc, SzFree};

}  // namespace

int LzmaCompress(unsigned char* dest, size_t* destLen, const unsigned char* src, size_t srcLen,
                 unsigned char* outProps, size_t* outPropsSize, int level, unsigned dictSize, int lc, int lp,
                 int pb, int fb, int numThreads) {
  if (!dest || !destLen || (!src && srcLen) || !outProps || !outPropsSize || *outPropsSize < LZMA_PROPS_SIZE)
    return RX_LZMA_ERROR_PARAM;
  CLzmaEncProps props;
  // Must precede the assignments below, as it also sets the fields they leave out.
  LzmaEncProps_Init(&props);
  props.level = level;
  props.dictSize = dictSize;
  // The encoder never looks further back than the input: a smaller window gives the same
  // result without reserving the whole dictionary's match finder.
  props.reduceSize = srcLen > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<UInt32>(srcLen);
  props.lc = lc;
  props.lp = lp;
  props.pb = pb;
  props.fb = fb;
  props.numThreads = numThreads;
  SizeT out = *destLen;
  SizeT propsSize = *outPropsSize;
  // The 0 asks for no end mark, so the caller has to keep the uncompressed length for
  // decompression.
  const SRes res = LzmaEncode(dest, &out, src, srcLen, &props, outProps, &propsSize, 0, nullptr, &g_Alloc, &g_Alloc);
  *destLen = out;
  *outPropsSize = propsSize;
  return res;
}

int LzmaUncompress(unsigned char* dest, size_t* destLen, const unsigned char* src, size_t* srcLen,
                   const unsigned char* props, size_t propsSize) {
  if (!dest || !destLen || !srcLen || (!src && *srcLen) || !props) return RX_LZMA_ERROR_PARAM;
  if (propsSize < LZMA_PROPS_SIZE) return RX_LZMA_ERROR_UNSUPPORTED;
  SizeT out = *destLen;
  SizeT in = *srcLen;
  ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
  SRes res = LzmaDecode(dest, &out, src, &in, props, static_cast<unsigned>(propsSize), LZMA_FINISH_ANY, &status,
                        &g_Alloc);
  *destLen = out;
  *srcLen = in;
  // Input that runs out early counts as a failure: with room for 100 bytes and data for only 60,
  // *destLen becomes 60 and the result is SZ_ERROR_INPUT_EOF.
  if (res == SZ_OK && status == LZMA_STATUS_NEEDS_MORE_INPUT) res = SZ_ERROR_INPUT_EOF;
  return res;
}
