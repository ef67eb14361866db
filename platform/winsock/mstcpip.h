#pragma once
// TCP keep-alive settings for WSAIoctl(SIO_KEEPALIVE_VALS): times in milliseconds, taken
// as TCP_KEEPIDLE and TCP_KEEPINTVL in whole seconds (rounded up, at least 1).
#include "winsock2.h"

struct tcp_keepalive {
  ULONG onoff;
  ULONG keepalivetime;
  ULONG keepaliveinterval;
};

#define SIO_KEEPALIVE_VALS 0x98000004u
