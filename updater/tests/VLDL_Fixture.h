#pragma once
// Fixtures of the updater's tests: a game folder as the working folder, an operator key,
// two mirrors (/m1 and /m2 on one local HTTP server), signed version lists and patch
// archives, pack segments, and the message boxes the worker shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "TestHttpServer.h"
#include "TestSupport.h"
#include "VLDLTool_Zip.h"
#include "VLMAutoPatchDlg.h"
#include "VLMAutoPatch_Sign.h"

namespace vldlt {

// One pack segment: every name gets its own content; keys are made up but consistent.
std::string Segment(uint32_t version, const std::vector<std::pair<std::string, std::string>>& files);

// A version list in the server-list format (docs/server-list.md): the version elements
// (none for an empty tag or value), then extra; by default one game server and its entry,
// named "一区" in GBK.
std::string VersionList(const std::string& verTag, const std::string& ver, const std::string& subVer,
                        const std::string& extra = "<GS><ID>1</ID><GSID>1</GSID><IP>127.0.0.1</IP><Port>7000</Port></GS>"
                                                   "<Server><ID>1</ID><Name>\xD2\xBB\xC7\xF8</Name><GS>1</GS></Server>");

std::string ReadText(const std::string& path);
bool Exists(const std::string& path);

class UpdaterTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A zip of the entries, as bytes.
  std::string Zip(const std::vector<VLDLTool_ZipEntry>& entries);
  static VLDLTool_ZipEntry Entry(const std::string& name, const std::string& data);
  std::string Sign(uint32_t fromVersion, const std::string& archive);
  std::string SignList(const std::string& body);

  // Publishes on one mirror (1 or 2) or on both (0).
  void PublishList(int mirror, const std::string& body);
  void PublishPatch(int mirror, uint32_t fromVersion, const std::string& archive);
  void PublishPatchSignedAs(int mirror, uint32_t fromVersion, const std::string& archive, const std::string& sig);

  // A fresh game folder as the working folder.
  void NewGame(const std::string& name);
  void WriteGameFile(const std::string& rel, const std::string& bytes);
  void SetVersion(uint32_t version, int64_t offset);

  // Runs the worker once in the game folder.
  DWORD Run();
  // The message boxes shown so far (UTF-8).
  std::vector<std::string> Messages() const;

  std::unique_ptr<tzt::ScratchDir> m_Game;
  std::string m_OldCwd;
  tzt::HttpServer m_Server;
  VLMAutoPatch_Config m_Config;
  VLMAutoPatch_PrivateKey m_Priv{};
  std::unique_ptr<CVLMAutoPatchDlg> m_pDlg;
  std::vector<std::wstring> m_Boxes;
  tzp::MessageBoxHandler m_OldHandler;
};

}  // namespace vldlt
