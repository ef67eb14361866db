// libFuzzer target of the game object's world handlers (actors in view, attribute updates,
// notices and texts, attacks and skill areas, the friend, exchange, newcomer, elixir and
// title plugs, buffs and the chat, then the team, quest, guild, sign-in, trade, mail, shop,
// warehouse, rankings, activity, forging, relations, card-draw, newcomer-award, stall,
// recharge, mount-enhancement and matchmaker plugs): the input is a sequence of
// messages, each a u8 that picks a type of the table below (255 and a further u8: one past the
// first 255), a u16 body length (cut to the bytes left) and the body; each is
// framed in a buffer of exactly its length, as the parser hands messages
// out, and dispatched by the game object. The game object is started once, offline, in a
// client folder made by the project's tool tzclientdata (its path is TZ_FUZZ_CLIENTDATA at
// configure time, the default build's by default), on the recording Direct3D back end,
// without a display or a sound card. Before each input the player and the NPC that the
// handlers look for are in view again; after it the client must still be in the world.
// Build: see tests/fuzz/CMakeLists.txt (TZ_FUZZ_CLIENTDATA names the tool).
#include <sys/wait.h>
#include <unistd.h>

#include <tzp_d3d9.h>
#include <tzp_msgbox.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugBillBoard.h"
#include "VLMClient_PlugBooth.h"
#include "VLMClient_PlugCuoHe.h"
#include "VLMClient_PlugPayAward.h"
#include "VLMClient_PlugPayGift.h"
#include "VLMClient_PlugZuoQiQiangHua.h"
#include "VLMClient_PlugCopyInfo.h"
#include "VLMClient_Plug4In1.h"
#include "VLMClient_Plug8In1.h"
#include "VLMClient_PlugEquipTL3TOTL4.h"
#include "VLMClient_PlugEquipQiangHuaMove.h"
#include "VLMClient_PlugFlowers.h"
#include "VLMClient_PlugMaster.h"
#include "VLMClient_PlugCouple.h"
#include "VLMClient_PlugDaySign.h"
#include "VLMClient_PlugDrawCard.h"
#include "VLMClient_PlugGuild.h"
#include "VLMClient_PlugItemGetBack.h"
#include "VLMClient_PlugMail.h"
#include "VLMClient_PlugNPCTrade.h"
#include "VLMClient_PlugStorage.h"
#include "VLMClient_PlugTask.h"
#include "VLMClient_PlugTeam.h"
#include "VLMClient_PlugTrade.h"
#include "VLMClient_PlugBaoShiHeCheng.h"
#include "VLMClient_PlugEquipGaiZao.h"
#include "VLMClient_PlugEquipChange.h"
#include "VLMClient_PlugEquipHun.h"
#include "VLMClient_PlugEquipBack.h"
#include "VLMClient_PlugEquipJianDing.h"
#include "VLMClient_PlugYuanShenQH.h"
#include "VLMClient_PlugRookieAward.h"
#include "VLMClient_PlugFengLing.h"
#include "VLMClient_PlugJingMai.h"
#include "VLMClient_PlugMingGe.h"
#include "VLMClient_PlugYYSG.h"
#include "VLMClient_PlugMSYBS.h"
#include "VLMClient_PlugChallenges.h"
#include "VLMClient_PlugChuangGuan.h"
#include "VLMClient_PlugSix.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Local.h"

#ifndef TZ_FUZZ_CLIENTDATA
#define TZ_FUZZ_CLIENTDATA "tzclientdata"
#endif

namespace {

const uint16_t kTypes[] = {
    // actors entering and leaving view
    43, 59, 243, 253, 379, 389, 438, 448, 482, 496, 516, 524, 565, 579, 613, 620, 659, 718,
    // attribute updates
    498, 693,
    // notices and texts
    65, 204, 205, 221, 268, 271, 292, 343, 346, 371, 376, 418, 434, 462, 488, 510, 522, 549, 568, 591, 597, 630,
    649, 666, 701,
    // attacks and skill areas
    113, 202, 213, 214, 374, 428, 457, 571, 598, 640, 674, 714,
    // friends, the currency exchange and gifts, newcomer rooms, elixirs, titles
    7, 94, 99, 126, 427, 479, 576, 581, 601, 605, 621, 634, 81, 359, 385, 393, 430, 442, 444, 447, 543, 545, 553,
    641, 660, 69, 465, 535, 64, 347, 348, 459, 494, 233,
    // buffs on actors and the chat
    453, 124, 419, 424, 470, 696};
// Then the feature plugs' own types, appended so that the seeds' picks stay where they were.
template <size_t N>
void Append(std::vector<uint16_t>& types, const WORD (&plug)[N]) {
  types.insert(types.end(), plug, plug + N);
}
const std::vector<uint16_t>& Types() {
  static const std::vector<uint16_t> types = [] {
    std::vector<uint16_t> all(std::begin(kTypes), std::end(kTypes));
    Append(all, CVLMClient_PlugTeam::msc_wTypes);
    Append(all, CVLMClient_PlugTask::msc_wTypes);
    Append(all, CVLMClient_PlugGuild::msc_wTypes);
    Append(all, CVLMClient_PlugDaySign::msc_wTypes);
    Append(all, CVLMClient_PlugTrade::msc_wTypes);
    Append(all, CVLMClient_PlugMail::msc_wTypes);
    Append(all, CVLMClient_PlugItemGetBack::msc_wTypes);
    Append(all, CVLMClient_PlugNPCTrade::msc_wTypes);
    Append(all, CVLMClient_PlugStorage::msc_wTypes);
    Append(all, CVLMClient_PlugBillBoard::msc_wTypes);
    Append(all, CVLMClient_PlugCopyInfo::msc_wTypes);
    Append(all, CVLMClient_Plug4In1::msc_wTypes);
    Append(all, CVLMClient_Plug8In1::msc_wTypes);
    Append(all, CVLMClient_PlugEquipTL3TOTL4::msc_wTypes);
    Append(all, CVLMClient_PlugEquipQiangHuaMove::msc_wTypes);
    Append(all, CVLMClient_PlugFlowers::msc_wTypes);
    Append(all, CVLMClient_PlugMaster::msc_wTypes);
    Append(all, CVLMClient_PlugCouple::msc_wTypes);
    Append(all, CVLMClient_PlugBaoShiHeCheng::msc_wTypes);
    Append(all, CVLMClient_PlugEquipGaiZao::msc_wTypes);
    Append(all, CVLMClient_PlugEquipChange::msc_wTypes);
    Append(all, CVLMClient_PlugEquipHun::msc_wTypes);
    Append(all, CVLMClient_PlugEquipBack::msc_wTypes);
    Append(all, CVLMClient_PlugEquipJianDing::msc_wTypes);
    Append(all, CVLMClient_PlugYuanShenQH::msc_wTypes);
    Append(all, CVLMClient_PlugFengLing::msc_wTypes);
    Append(all, CVLMClient_PlugJingMai::msc_wTypes);
    Append(all, CVLMClient_PlugMingGe::msc_wTypes);
    Append(all, CVLMClient_PlugYYSG::msc_wTypes);
    Append(all, CVLMClient_PlugMSYBS::msc_wTypes);
    Append(all, CVLMClient_PlugChallenges::msc_wTypes);
    Append(all, CVLMClient_PlugChuangGuan::msc_wTypes);
    Append(all, CVLMClient_PlugSix::msc_wTypes);
    Append(all, CVLMClient_PlugDrawCard::msc_wTypes);
    Append(all, CVLMClient_PlugRookieAward::msc_wTypes);
    Append(all, CVLMClient_PlugBooth::msc_wTypes);
    Append(all, CVLMClient_PlugPayAward::msc_wTypes);
    Append(all, CVLMClient_PlugPayGift::msc_wTypes);
    Append(all, CVLMClient_PlugZuoQiQiangHua::msc_wTypes);
    Append(all, CVLMClient_PlugCuoHe::msc_wTypes);
    return all;
  }();
  return types;
}
const DWORD kPlayerID = 77, kPlayerType = 100001;
const DWORD kNPCID = 601, kNPCType = 200001;

[[noreturn]] void Fail(const char* pszWhat) {
  std::fprintf(stderr, "fuzz_vl_bin_world_msgs: %s\n", pszWhat);
  std::abort();
}

void Dispatch(uint16_t type, const uint8_t* body, size_t size) {
  const size_t length = size + 4;
  std::unique_ptr<uint8_t[]> buf(new uint8_t[length]);
  buf[0] = static_cast<uint8_t>(type & 0xFF);
  buf[1] = static_cast<uint8_t>(type >> 8);
  buf[2] = static_cast<uint8_t>(length & 0xFF);
  buf[3] = static_cast<uint8_t>(length >> 8);
  if (size != 0) std::memcpy(buf.get() + 4, body, size);
  g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buf.get()));
}

// An NPC coming into view standing at (30, 40) with full HP, as the server builds it.
void IncomingNPC() {
  CVLMCommon_Msg_G2C_Incoming_NPC* msg = new CVLMCommon_Msg_G2C_Incoming_NPC();
  const DWORD corner = vlm_msg::Point2DWORD(30.0f, 40.0f);
  msg->Fill_P(kNPCID, kNPCType, 100, 100, 1, 0, 0, 3.0f, 0.0f, &corner, 1, nullptr, 0);
  std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(msg),
                             reinterpret_cast<const uint8_t*>(msg) + msg->m_wLength);
  delete msg;
  Dispatch(620, bytes.data() + 4, bytes.size() - 4);
}

void EnsureActors() {
  g_Global.DeleteRemovedActors();
  if (g_Global.FindPlayer(kPlayerID) == nullptr) {
    VLMClient_NewPlayerInfo pi;
    pi.dwTypeID = kPlayerType;
    pi.dwID = kPlayerID;
    g_Global.NewPlayer(pi);
  }
  if (g_Global.FindNPC(kNPCID) == nullptr) IncomingNPC();
}

// The offline client folder, made by the tool in a scratch folder of this process.
std::string MakeClientFolder() {
  char pattern[] = "/tmp/tz-fuzz-world.XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) Fail("no scratch folder");
  const std::string folder = std::string(dir) + "/client";
  const pid_t pid = fork();
  if (pid == 0) {
    execl(TZ_FUZZ_CLIENTDATA, TZ_FUZZ_CLIENTDATA, folder.c_str(), "--offline", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("the client folder could not be made (build tzclientdata in the default build, or configure the fuzz "
         "tree with -DTZ_FUZZ_CLIENTDATA=<path of tzclientdata>)");
  return folder;
}

}  // namespace

// fontconfig keeps the caches of the faces the texts on screen look up for the rest of the
// process, reachable only through offsets the leak checker cannot follow: not a leak of any
// one input.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("TZ", "UTC", 1);
  const std::string folder = MakeClientFolder();
  if (chdir(folder.c_str()) != 0) Fail("cannot enter the client folder");
  tzp::D3D9SetBackend(tzp::D3D9Backend::Record);
  tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall& call) {
    return call.type == MB_ABORTRETRYIGNORE ? IDIGNORE : IDOK;
  });
  wcscpy(g_szTitle, L"VLMClient");
  wcscpy(g_szWindowClass, L"VLMCLIENT");
  RegisterWindowClass(nullptr);
  g_Global.m_Config.Load();
  if (InitInstance(nullptr, SW_SHOW) == FALSE) Fail("the game object did not start");
  g_Global.Process();
  if (g_Global.GetState() != F_GAME || g_Global.m_pHero == nullptr) Fail("the offline world was not entered");
  CVLMCommon_Msg_CG::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureActors();
  const std::vector<uint16_t>& types = Types();
  // A pick byte of 255 is followed by another that adds to it (the table outgrew one byte, then
  // two; the older seeds keep their picks): 255, 255, 3 picks type 513.
  while (size >= 3) {
    size_t pick = 0, bytes = 0;
    while (bytes < size && data[bytes] == 255 && pick + 255 < types.size()) pick += data[bytes++];
    if (bytes + 3 > size) break;
    pick += data[bytes];
    data += bytes;
    size -= bytes;
    const uint16_t type = types[pick % types.size()];
    size_t body = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8;
    data += 3;
    size -= 3;
    if (body > size) body = size;
    if (body > 65535 - 4) body = 65535 - 4;
    Dispatch(type, data, body);
    data += body;
    size -= body;
  }
  if (g_Global.GetState() != F_GAME || g_Global.m_pHero == nullptr) __builtin_trap();
  return 0;
}
