#pragma once
// The client's own table set: a minimal, valid and mutually consistent set of the 32
// client tables under "<table folder>/client/" (Config.txt with its byte-order mark and
// INFO body, maphdr.txt, two skill-play XML files), matching the shared set's maps, NPC
// types, item resources and skills. The client reads them as "table/client/..." (two as
// "table/Client/..."), and the play files are named "table/client/skillplay/...", so
// the set belongs under the folder "table" of the client's working folder.
#include <cstdint>
#include <string>
#include <vector>

#include "TableGen_All.h"
#include "TableSupport.h"

namespace tzt {

// The two skill-play files, as the tables name them (working-folder relative).
extern const wchar_t* const kSkillPlay1;
extern const wchar_t* const kSkillPlay2;

// The 32 client tables in load order: number, failure text (null: the table has none)
// and files below the table folder.
const std::vector<TableSetEntry>& ClientTableSet();

// Rows of the scaled set: scale 1 the minimal set, 10 about a live game's size.
bool WriteClientTables(const std::string& tableDir, uint32_t scale = 1);

// The skill-play files' texts, for tests that write their own.
std::string SkillPlayXml1();
std::string SkillPlayXml2();
// Config.txt's INFO body (without the byte-order mark) for the given marker rows
// {ID, SrcX, SrcY, DesX, DesY, Width, Height}.
std::wstring ConfigInfo(const std::vector<std::vector<int>>& marks);

}  // namespace tzt
