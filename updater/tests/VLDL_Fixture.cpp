/*
 * Builds the inputs of an updater test and runs the worker on them. SetUp makes a scratch game
 * folder the working folder, starts the local server, makes a key pair and catches the message
 * boxes. A test then writes version.ini, publishes signed lists and archives, calls Run and looks
 * at the folder and at Messages. The worker gets the public key through m_Config while the private
 * one signs here, so SetUp has to come before publishing or running. TearDown undoes the
 * process-wide changes: working folder, box handler and checkpoint hook.
 */
#include "VLDL_Fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <windows.h>

namespace vldlt {

namespace {

// Appends the lowest byte first: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU64(std::string& s, uint64_t v) {
  PutU32(s, static_cast<uint32_t>(v));
  PutU32(s, static_cast<uint32_t>(v >> 32));
}

// Guards m_Boxes, which the box handler fills and Messages reads.
std::mutex g_BoxLock;

}  // namespace

// Layout: version (4 bytes), data size (8), the data, the file count, 40-byte key records, the
// count again, the name records. For a.txt = "alpha" and b/c.txt = "gamma" the offsets are 12 and
// 17, and the segment has 12 + 10 + 4 + 80 + 4 + 80 = 190 bytes.
std::string Segment(uint32_t version, const std::vector<std::pair<std::string, std::string>>& files) {
  // Runs on across calls, so equal content still gets a new key, and two calls with the same
  // arguments return different bytes: keep the result if it is needed again.
  static uint32_t s_Serial = 1;
  std::string data, keys, names;
  for (const auto& f : files) {
    std::string key;
    const uint32_t serial = s_Serial++;
    for (int i = 0; i < 5; ++i) PutU32(key, serial * 2654435761u + static_cast<uint32_t>(i) + version * 7919u);
    PutU32(key, static_cast<uint32_t>(f.second.size()));
    keys += key;
    PutU64(keys, 12 + data.size());  // the offset counts from the segment's start
    PutU32(keys, static_cast<uint32_t>(f.second.size()));
    PutU32(keys, 0);
    data += f.second;
    const std::u16string wide = tzp::WideToUtf16(tzp::Utf8ToWide(f.first));
    // The length counts 16-bit units, not bytes: 5 for a.txt, followed by 10 bytes.
    PutU32(names, static_cast<uint32_t>(wide.size()));
    for (char16_t c : wide) {
      names += static_cast<char>(c & 0xFF);
      names += static_cast<char>(c >> 8);
    }
    names += key;
  }
  std::string seg;
  PutU32(seg, version);
  PutU64(seg, data.size());
  seg += data;
  PutU32(seg, static_cast<uint32_t>(files.size()));
  seg += keys;
  PutU32(seg, static_cast<uint32_t>(files.size()));
  seg += names;
  return seg;
}

std::string VersionList(const std::string& verTag, const std::string& ver, const std::string& subVer,
                        const std::string& extra) {
  std::string s = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<ServerList>\n";
  // The tag is written as given, so a test can vary its case; an empty tag drops ver too.
  if (!verTag.empty()) s += "  <" + verTag + ">" + ver + "</" + verTag + ">\n";
  if (!subVer.empty()) s += "  <SubVer>" + subVer + "</SubVer>\n";
  s += "  " + extra + "\n</ServerList>\n";
  return s;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void UpdaterTest::SetUp() {
  m_Game = std::make_unique<tzt::ScratchDir>();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  m_OldCwd = cwd;
  ASSERT_EQ(chdir(m_Game->Path().c_str()), 0);
  ASSERT_TRUE(m_Server.Start());
  VLMAutoPatch_PublicKey pub;
  ASSERT_TRUE(VLMAutoPatch_Sign::GenerateKey(m_Priv, pub));
  m_Config.m_Mirror[0] = m_Server.BaseUrl("/m1");
  m_Config.m_Mirror[1] = m_Server.BaseUrl("/m2");
  m_Config.m_Report = m_Server.BaseUrl("/report");
  m_Config.m_PublicKey = pub;
  m_Config.m_LowSpeedTime = 2;
  m_Server.SetFile("/report/otherservices/firstlaunch.php", "");
  m_Server.SetFile("/report/otherservices/downloadrate.php", "");
  m_OldHandler = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
    std::lock_guard<std::mutex> lock(g_BoxLock);
    EXPECT_EQ(call.caption, L"错误！");
    m_Boxes.push_back(call.text);
    return IDOK;
  });
}

// GoogleTest calls this even when SetUp stopped at a failed ASSERT, hence the check of m_OldCwd.
void UpdaterTest::TearDown() {
  m_pDlg.reset();
  tzp::SetMessageBoxHandler(m_OldHandler);
  VLMAutoPatch_SetCheckpointHook(nullptr);
  m_Server.Stop();
  if (!m_OldCwd.empty()) {
    EXPECT_EQ(chdir(m_OldCwd.c_str()), 0);
  }
  m_Game.reset();
}

std::string UpdaterTest::Zip(const std::vector<VLDLTool_ZipEntry>& entries) {
  // The archive is built beside the game folder, so it does not turn up among the game's files.
  // current_test_info() is null outside a running test.
  const std::string path = m_Game->Path() + "/../" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           "_build.zip";
  std::string error;
  EXPECT_TRUE(VLDLTool_WriteZip(path, entries, error)) << error;
  const std::string bytes = ReadText(path);
  std::remove(path.c_str());
  return bytes;
}

VLDLTool_ZipEntry UpdaterTest::Entry(const std::string& name, const std::string& data) {
  VLDLTool_ZipEntry e;
  e.m_Name = name;
  e.m_Data = data;
  return e;
}

std::string UpdaterTest::Sign(uint32_t fromVersion, const std::string& archive) {
  uint8_t digest[64];
  VLMAutoPatch_Sign::DigestBytes(archive.data(), archive.size(), digest);
  VLMAutoPatch_Signature sig;
  // The message holds the step as well as the digest, so the signature for step 4 does not verify
  // for step 5.
  EXPECT_TRUE(VLMAutoPatch_Sign::SignMessage(m_Priv, VLMAutoPatch_Sign::PatchMessage(fromVersion, digest), sig));
  return VLMAutoPatch_Sign::FormatSignature(sig);
}

std::string UpdaterTest::SignList(const std::string& body) {
  VLMAutoPatch_Signature sig;
  EXPECT_TRUE(VLMAutoPatch_Sign::SignServerList(m_Priv, body, sig));
  return VLMAutoPatch_Sign::FormatSignature(sig);
}

void UpdaterTest::PublishList(int mirror, const std::string& body) {
  for (int m = 1; m <= 2; ++m) {
    if (mirror && mirror != m) continue;
    const std::string base = "/m" + std::to_string(m);
    m_Server.SetFile(base + "/sl.dat", body);
    m_Server.SetFile(base + "/sl.dat.sig", SignList(body));
  }
}

void UpdaterTest::PublishPatch(int mirror, uint32_t fromVersion, const std::string& archive) {
  PublishPatchSignedAs(mirror, fromVersion, archive, Sign(fromVersion, archive));
}

// Takes the signature as it is, so a test can publish one that does not fit the archive.
// fromVersion 1 gives 1-2.zip and 1-2.zip.sig.
void UpdaterTest::PublishPatchSignedAs(int mirror, uint32_t fromVersion, const std::string& archive,
                                       const std::string& sig) {
  const std::string name = std::to_string(fromVersion) + "-" + std::to_string(fromVersion + 1) + ".zip";
  for (int m = 1; m <= 2; ++m) {
    if (mirror && mirror != m) continue;
    const std::string base = "/m" + std::to_string(m) + "/";
    m_Server.SetFile(base + name, archive);
    m_Server.SetFile(base + name + ".sig", sig);
  }
}

void UpdaterTest::NewGame(const std::string& name) {
  // Leaves the old scratch folder before m_Game drops it. Server, key and recorded boxes stay as
  // they are.
  ASSERT_EQ(chdir(m_OldCwd.c_str()), 0);
  m_Game = std::make_unique<tzt::ScratchDir>(name);
  ASSERT_EQ(chdir(m_Game->Path().c_str()), 0);
}

void UpdaterTest::WriteGameFile(const std::string& rel, const std::string& bytes) {
  ASSERT_TRUE(tzt::WriteFile(m_Game->Path() + "/" + rel, bytes));
}

void UpdaterTest::SetVersion(uint32_t version, int64_t offset) {
  WriteGameFile("version.ini", std::to_string(version) + "\n" + std::to_string(offset) + "\n");
}

DWORD UpdaterTest::Run() {
  // Each run gets a new dialog, which stays in m_pDlg so that a test can inspect it afterwards.
  m_pDlg = std::make_unique<CVLMAutoPatchDlg>(m_Config);
  return m_pDlg->RunWorker();
}

std::vector<std::string> UpdaterTest::Messages() const {
  std::lock_guard<std::mutex> lock(g_BoxLock);
  std::vector<std::string> out;
  for (const std::wstring& t : m_Boxes) out.push_back(tzp::WideToUtf8(t));
  return out;
}

}  // namespace vldlt
