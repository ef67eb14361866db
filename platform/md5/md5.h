#pragma once
// The MD5 calls of the Windows cryptographic base library: MD5Init, MD5Update over any
// number of pieces, MD5Final, then the 16 digest bytes in digest.
#include "tzp_types.h"

typedef struct {
  ULONG i[2];               // bits hashed so far, low word first
  ULONG buf[4];             // kept zero: the running state is held by the hashing engine
  unsigned char in[64];     // unused
  unsigned char digest[16];  // valid after MD5Final
  void* engine;             // the running hash between MD5Init and MD5Final
} MD5_CTX;

// Starts a digest. Every MD5Init needs its MD5Final, which releases what MD5Init took.
void MD5Init(MD5_CTX* context);
// Adds length bytes. Nothing for a null context or data, or a context not started.
void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int length);
// Ends the digest into context->digest (all zero when the context was not started).
void MD5Final(MD5_CTX* context);
