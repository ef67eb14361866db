#pragma once
// The game object started in this test process as the program starts it (window class,
// settings, InitInstance, Create with the whole start-up), in a working folder made by the
// project's tool, on the recording Direct3D back end unless told otherwise. Message boxes
// are answered at once and recorded.
#include <windows.h>

#include <tzp_d3d9.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "RXGraphics.h"
#include "VLClient_Test.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"

namespace vlt {

class Engine {
public:
  explicit Engine(const std::string& name, bool offline = false,
                  tzp::D3D9Backend backend = tzp::D3D9Backend::Record) {
    m_Folder = MakeClientFolder(name, offline);
    m_OldFolder = fs::current_path();
    fs::current_path(m_Folder);
    m_OldBackend = tzp::D3D9SetBackend(backend);
    m_OldBox = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Boxes.push_back(call.caption + L"|" + call.text);
      return call.type == MB_ABORTRETRYIGNORE ? IDIGNORE : IDOK;
    });
    wcscpy(g_szTitle, L"VLMClient");
    wcscpy(g_szWindowClass, L"VLMCLIENT");
    RegisterWindowClass(nullptr);
    g_Global.m_Config.Load();
  }
  // Runs InitInstance: the window, the client size and the whole start-up.
  bool Start() { return InitInstance(nullptr, SW_SHOW) != FALSE; }
  ~Engine() {
    g_Global.Quit();
    tzp::SetMessageBoxHandler(m_OldBox);
    tzp::D3D9SetBackend(m_OldBackend);
    // The next test's folder is made beside this one, not inside it.
    std::error_code error;
    fs::current_path(m_OldFolder, error);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The recorded boxes from index from on, and their count (without copying them).
  std::vector<std::wstring> Boxes(size_t from = 0) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::vector<std::wstring>(m_Boxes.begin() + static_cast<long>(std::min(from, m_Boxes.size())),
                                     m_Boxes.end());
  }
  size_t BoxCount() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Boxes.size();
  }
  IDirect3DDevice9* Device() const {
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    return graphics != nullptr ? graphics->m_pDevice : nullptr;
  }
  // The recorded calls' method names from index from on.
  std::vector<std::string> Calls(size_t from = 0) const {
    std::vector<std::string> names;
    const std::vector<tzp::D3D9Call> calls = tzp::D3D9Calls(Device());
    for (size_t i = from; i < calls.size(); ++i) names.push_back(calls[i].method);
    return names;
  }
  std::vector<tzp::D3D9Call> Raw() const { return tzp::D3D9Calls(Device()); }

  fs::path m_Folder;
  fs::path m_OldFolder;

private:
  tzp::D3D9Backend m_OldBackend;
  tzp::MessageBoxHandler m_OldBox;
  std::mutex m_Mutex;
  std::vector<std::wstring> m_Boxes;
};

}  // namespace vlt
