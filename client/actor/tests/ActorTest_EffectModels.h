#pragma once
// The engine managers the scene effects need to make their models, for the actor and skill
// tests that start effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "RXGraphics_Mgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "VLMClient_Global.h"
#include "TestSupport.h"

namespace actortest {

// The graphics resource manager with the kernel's loader (and a file manager unless one
// exists), so that the scene effects the actors start can make their models, and the model
// files of the names given (copies of the project's effect model, in the working folder:
// the loader reports a missing file in a box, at a moment of its own); the game object's
// scene effects and effect models go before the managers do.
class EffectModels {
public:
  explicit EffectModels(std::initializer_list<std::string> names) {
    namespace fs = std::filesystem;
    const fs::path model = fs::path(tzt::SourceDir()) / "data" / "model" / "effects";
    for (const std::string& name : names) {
      std::error_code error;
      fs::create_directories(fs::path(name).parent_path(), error);
      for (const char* ext : {".tz", ".a3"}) {
        fs::copy_file(model.string() + ext, name + ext, fs::copy_options::overwrite_existing, error);
        if (error) ADD_FAILURE() << "cannot write " << name << ext;
      }
    }
    if (CRXKernel_FileMgr::getSingletonPtr() == nullptr) m_pFiles.reset(new CRXKernel_FileMgr());
    m_pLoader.reset(new CRXKernel_AsynFileMgr());
    m_pLoader->Init();
    m_pMgr.reset(new CRXGraphics_Mgr());
  }
  ~EffectModels() {
    g_Global.m_SceneMgr.Clear();
    g_Global.m_Effect3DObjMgr.Clear();
    m_pMgr.reset();
    m_pLoader->Quit();
  }
  EffectModels(const EffectModels&) = delete;
  EffectModels& operator=(const EffectModels&) = delete;

private:
  std::unique_ptr<CRXKernel_FileMgr> m_pFiles;
  std::unique_ptr<CRXKernel_AsynFileMgr> m_pLoader;
  std::unique_ptr<CRXGraphics_Mgr> m_pMgr;
};

}  // namespace actortest
