#pragma once
// The HTTP callbacks of the update worker (libcurl's write and progress callbacks).
#include <cstddef>
#include <cstdint>
#include <string>

// The answer of a mirror, kept in memory up to a limit; a longer answer fails the transfer.
struct VLMAutoPatch_Answer {
  std::string m_Data;
  size_t m_Limit = 4u << 20;
};

size_t AppendToString(char* ptr, size_t size, size_t nmemb, void* pAnswer);
size_t WriteToFile(char* ptr, size_t size, size_t nmemb, void* pFile);
size_t DiscardBody(char* ptr, size_t size, size_t nmemb, void* unused);
