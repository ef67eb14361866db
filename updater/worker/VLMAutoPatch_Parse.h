#pragma once
// What the updater reads from outside: the mirrors' version lists, the names of patch
// archive entries, version.ini and the segments of a pack file.
#include <cstdint>
#include <cstdio>
#include <string>

// Ver and SubVer of a version list: the child elements of the document's first element,
// names compared without regard to case, text read as its leading decimal digits.
// False when the text is not XML or has no Ver element.
bool VLMAutoPatch_ParseVersionList(const std::string& body, uint32_t& ver, uint32_t& subVer);

// The leading decimal digits of a text (after blanks) as an unsigned number; none gives 0,
// values beyond 32 bits give 0xFFFFFFFF.
uint32_t VLMAutoPatch_LeadingNumber(const char* text);

enum VLMAutoPatch_EntryKind { ENTRY_PACK, ENTRY_FOLDER, ENTRY_FILE };

// Turns a raw entry name into the relative UTF-8 path it is applied at: decoded as UTF-8
// when the entry's UTF-8 flag is set, else as CP936; ASCII letters lower-cased; '\\' made
// '/'. Refused (false) when the name is empty, absolute ("/x", "\\x"), carries a drive or
// any ':', a ".." component, a control character, or does not decode.
bool VLMAutoPatch_EntryPath(const std::string& raw, bool utf8, std::string& path, VLMAutoPatch_EntryKind& kind);

// The version file: line 1 "%d", line 2 the 64-bit end offset (0 when missing or unreadable).
// False when the first line is not a number (reads as 0).
bool VLMAutoPatch_ParseVersionIni(const std::string& text, uint32_t& version, int64_t& endOffset);
std::string VLMAutoPatch_FormatVersionIni(uint32_t version, int64_t endOffset);

// The end of the last complete segment of a pack stream of the given size: segments are
// walked from the start; the first one that runs past the end stops the walk.
uint64_t VLMAutoPatch_CompleteSegmentsEnd(FILE* pack, uint64_t size);
