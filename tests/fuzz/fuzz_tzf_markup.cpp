// libFuzzer target of the rich-text markup reader and of the filter for received markup.
// Input: markup bytes (UTF-8). Laid out as a document, appended, placed and re-wrapped; then
// the same bytes as a received fragment and as a received document go through the filter,
// whose result must lay out without any embedded control.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXKernel_String.h"

namespace {
size_t Controls(CRXGUI_Cooking& c) {
  size_t n = 0;
  for (CRXGUI_Cooking_Line* l = c.m_Lines.Head(); l; l = l->m_pNext) n += l->m_vControl.Size();
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::wstring text;
  CRXKernel_String::UTF82Unicode(bytes.c_str(), text);

  CRXGUI_Cooking c;
  c.Create(1, 0);
  c.SetDefault("arial", 12, 0xffffffffu, 200);
  c.m_dwMaxLines = 50;
  c.SetXML(text.c_str(), 0, 1, 7);
  c.SetXML(text.c_str(), 1, 1, 7);
  if (c.m_Lines.Count() > 50) __builtin_trap();
  c.ReBuild(37, 0);
  c.SetClip(-5, 3, 100, 40);

  const std::wstring fragment = CRXGUI_Cooking::FilterReceived(text);
  CRXGUI_Cooking r;
  r.Create(1, 0);
  r.SetXML((L"<Root><div><char>" + fragment + L"</char></div></Root>").c_str(), 0, 1, 0);
  if (Controls(r) != 0) __builtin_trap();
  const std::wstring doc = CRXGUI_Cooking::FilterReceivedXML(text);
  r.SetXML(doc.c_str(), 0, 1, 0);
  if (Controls(r) != 0) __builtin_trap();
  return 0;
}
