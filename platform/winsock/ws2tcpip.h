#pragma once
// getaddrinfo, freeaddrinfo, addrinfo and inet_pton / inet_ntop: the C library's own
// (declared through winsock2.h); this header only keeps Windows include lines working.
#include "winsock2.h"
