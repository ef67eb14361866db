#pragma once
// A thin one-call interface over the LZMA SDK, shaped as the SDK's LzmaLib: raw LZMA data
// (no header, no end mark) with its 5 property bytes kept apart.
// Results are the SDK's codes: RX_LZMA_OK, or one of the failures below.
#include <cstddef>

#define RX_LZMA_PROPS_SIZE 5

#define RX_LZMA_OK 0
#define RX_LZMA_ERROR_DATA 1        // the compressed data are damaged
#define RX_LZMA_ERROR_MEM 2         // storage could not be had
#define RX_LZMA_ERROR_UNSUPPORTED 4 // property bytes the decoder does not know
#define RX_LZMA_ERROR_PARAM 5       // a parameter out of range
#define RX_LZMA_ERROR_INPUT_EOF 6   // the compressed data end before the output is full
#define RX_LZMA_ERROR_OUTPUT_EOF 7  // the result does not fit in *destLen bytes

// Compresses srcLen bytes into at most *destLen bytes; *destLen receives the compressed
// length, outProps the property bytes (*outPropsSize must be at least 5 and receives 5).
// level 0..9, dictSize 4 KiB..1 GiB (a dictionary larger than the input is reduced to fit
// it, which the property bytes then record), lc 0..8, lp 0..4, pb 0..4, fb 5..273,
// numThreads 1 or 2 (this build compresses on the calling thread). Parameters of -1 take
// the SDK's defaults.
int LzmaCompress(unsigned char* dest, size_t* destLen, const unsigned char* src, size_t srcLen,
                 unsigned char* outProps, size_t* outPropsSize, int level, unsigned dictSize, int lc, int lp,
                 int pb, int fb, int numThreads);

// Decompresses into at most *destLen bytes; *destLen receives the bytes written and
// *srcLen the compressed bytes used. Never writes past dest + *destLen nor reads past
// src + *srcLen. RX_LZMA_ERROR_INPUT_EOF when the data end before *destLen bytes came out.
int LzmaUncompress(unsigned char* dest, size_t* destLen, const unsigned char* src, size_t* srcLen,
                   const unsigned char* props, size_t propsSize);
