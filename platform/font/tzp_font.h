#pragma once
// Finding a font face file on this machine by family name, through fontconfig.
#include <string>

// The absolute path of a scalable face file for the family (for example "SimSun" or "Arial").
// With cjk set, the face returned covers Chinese (language "zh-cn"): the family itself when
// it does, otherwise the best installed face that does. "" when no such face is installed.
// Thread-safe.
std::string tzp_FindFontFile(const char* family, bool cjk);
