/*
 * Loads whole files on a background thread and reports them back to the thread that calls Process,
 * using two asio queues. Open or Active posts a load to the first queue; Load reads the file there
 * and posts a completion to the second, which Process drains. A posted file belongs to whichever
 * handler holds its pointer, and that handler frees it, so Close only marks such a file. The
 * file's mutex guards its state between the two threads. Init must run before posted loads can
 * start, and Quit drains both queues in order.
 */
#include "RXKernel_AsynFileMgr.h"

#include <asio.hpp>

#include <cassert>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "RXKernel.h"
#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Log.h"
#include "RXKernel_Memory.h"

RX_SINGLETON_DEFINE(CRXKernel_AsynFileMgr)

struct CRXKernel_AsynFileMgr::CWork {
  // While this guard exists, run() on the queue blocks when it is empty instead of returning,
  // which keeps the loader thread alive between loads.
  explicit CWork(asio::io_context& service) : m_Guard(asio::make_work_guard(service)) {}
  asio::executor_work_guard<asio::io_context::executor_type> m_Guard;
};

namespace {

#ifndef NDEBUG
// Debug builds keep the files still alive, so that a Close on a file whose completion has
// run (and freed it) is caught.
std::mutex g_LiveMutex;
std::unordered_set<const CRXKernel_AsynFile*> g_Live;

void MarkLive(const CRXKernel_AsynFile* pFile) {
  std::lock_guard<std::mutex> lock(g_LiveMutex);
  g_Live.insert(pFile);
}
void MarkFreed(const CRXKernel_AsynFile* pFile) {
  std::lock_guard<std::mutex> lock(g_LiveMutex);
  g_Live.erase(pFile);
}
bool IsLive(const CRXKernel_AsynFile* pFile) {
  std::lock_guard<std::mutex> lock(g_LiveMutex);
  return g_Live.count(pFile) != 0;
}
#else
void MarkLive(const CRXKernel_AsynFile*) {}
void MarkFreed(const CRXKernel_AsynFile*) {}
#endif

void Free(CRXKernel_AsynFile* pFile) {
  // The entry goes before the memory does: once freed, the address may be handed to a new file on
  // another thread, and a late erase would remove that file's entry.
  MarkFreed(pFile);
  RX_DELETE(pFile);
}

// A callback that throws must not take the loader thread or the frame down.
void Call(const CRXKernel_AsynFile::Callback& callback, CRXKernel_AsynFile* pFile, const wchar_t* pszWhich) {
  try {
    callback(pFile);
  } catch (const std::exception& e) {
    CRXKernel_Log::Printf(0xC, L"CRXKernel_AsynFileMgr: the %s callback of %s threw: %S\n", pszWhich,
                          pFile->m_wstrName.c_str(), e.what());
  } catch (...) {
    CRXKernel_Log::Printf(0xC, L"CRXKernel_AsynFileMgr: the %s callback of %s threw\n", pszWhich,
                          pFile->m_wstrName.c_str());
  }
}

// Reads the whole file into the file's buffer: STATE_LOADED, or STATE_NOTFOUND after the
// message box when the file manager cannot open the name.
void ReadWhole(CRXKernel_AsynFile* pFile) {
  CRXKernel_FileMgr* pMgr = CRXKernel_FileMgr::getSingletonPtr();
  CRXKernel_File* pSource = pMgr ? pMgr->Open(pFile->m_wstrName.c_str()) : nullptr;
  if (!pSource) {
    const std::wstring text = L"File not found ..." + pFile->m_wstrName;
    CRXKernel::MessageBox(text.c_str());
    pFile->m_nState = CRXKernel_AsynFile::STATE_NOTFOUND;
    return;
  }
  const DWORD size = pSource->Size();
  const bool terminate = pFile->m_bNullTerminate != 0;
  char* pBuffer = nullptr;
  // Adding the terminator to this size would wrap to 0, so no buffer is requested and the load
  // ends as not found below.
  if (terminate && size == 0xFFFFFFFFu) {
    CRXKernel_Log::Printf(0xC, L"CRXKernel_AsynFileMgr::Load: %s is too large (%u bytes)\n",
                          pFile->m_wstrName.c_str(), size);
  } else if (size != 0 || terminate) {
    pBuffer = static_cast<char*>(RX_ALLOC(size + (terminate ? 1u : 0u)));
    if (!pBuffer)
      CRXKernel_Log::Printf(0xC, L"CRXKernel_AsynFileMgr::Load: no memory for %s (%u bytes)\n",
                            pFile->m_wstrName.c_str(), size);
  }
  // An empty file without a terminator also has a null buffer, but it passes this test and still
  // ends as loaded with size 0.
  if (!pBuffer && (size != 0 || terminate)) {
    pMgr->Close(&pSource);
    pFile->m_nState = CRXKernel_AsynFile::STATE_NOTFOUND;
    return;
  }
  const unsigned long count = size ? pSource->Read(pBuffer, size, 0, 0) : 0;
  // The terminator follows the bytes actually read: for a size of 10 the buffer has 11 bytes, and
  // if Read delivers 8, index 8 is zeroed and the recorded size is 8.
  if (terminate) pBuffer[count] = 0;
  pMgr->Close(&pSource);
  pFile->m_pBuffer = pBuffer;
  pFile->m_dwSize = static_cast<DWORD>(count);
  pFile->m_dwPos = 0;
  pFile->m_nState = CRXKernel_AsynFile::STATE_LOADED;
}

}  // namespace

CRXKernel_AsynFileMgr::CRXKernel_AsynFileMgr() : m_Work(nullptr), m_hThread(nullptr) {
  // The hint 1 tells asio to expect one thread running each queue; other threads may still post to
  // it.
  m_Service[0] = new asio::io_context(1);
  m_Service[1] = new asio::io_context(1);
  m_Work = new CWork(*m_Service[0]);
}

CRXKernel_AsynFileMgr::~CRXKernel_AsynFileMgr() {
  // The loader thread must have ended and the completions must have run before the queues they use
  // are deleted.
  Quit();
  delete m_Work;
  delete m_Service[1];
  delete m_Service[0];
}

int CRXKernel_AsynFileMgr::Init() {
  if (m_hThread) return 1;
  // After Quit the guard is gone and the queue is stopped. Without the restart run() would return
  // at once, and without a new guard it would return as soon as the queue was empty.
  if (!m_Work) {
    m_Service[0]->restart();
    m_Work = new CWork(*m_Service[0]);
  }
  m_hThread = CreateThread(nullptr, 0, &CRXKernel_AsynFileMgr::Thread, this, 0, nullptr);
  return m_hThread ? 1 : 0;
}

CRXKernel_AsynFile* CRXKernel_AsynFileMgr::Open(const wchar_t* pszName, int bNullTerminate,
                                                const Callback& OnLoaded, const Callback& OnDone, int bActive) {
  CRXKernel_AsynFile* pFile = RX_NEW(CRXKernel_AsynFile, 1);
  if (!pFile) return nullptr;
  MarkLive(pFile);
  pFile->m_wstrName = pszName ? pszName : L"";
  pFile->m_bNullTerminate = bNullTerminate;
  pFile->m_OnLoaded = OnLoaded;
  pFile->m_OnDone = OnDone;
  // Everything the loader reads is set before the post, because the load may start at once. The
  // flag needs no lock here, as no other thread knows the file yet.
  if (bActive) {
    pFile->m_bActive = 1;
    PostLoad(pFile);
  }
  return pFile;
}

void CRXKernel_AsynFileMgr::Active(CRXKernel_AsynFile* pFile) {
  if (!pFile) return;
  assert(IsLive(pFile) && "CRXKernel_AsynFileMgr::Active: the file was freed");
  {
    CRXKernel_MutexGuard guard(&pFile->m_Mutex);
    // Test and set happen under one lock, so a file is posted only once; a second load would work
    // on a file the first had already passed on or freed.
    if (pFile->m_bActive) return;
    pFile->m_bActive = 1;
  }
  PostLoad(pFile);
}

void CRXKernel_AsynFileMgr::Close(CRXKernel_AsynFile** ppFile) {
  if (!ppFile || !*ppFile) return;
  CRXKernel_AsynFile* pFile = *ppFile;
  // A file is freed right after its done callback returns: the caller must have nulled
  // its pointer there instead of closing it afterwards.
  assert(IsLive(pFile) && "CRXKernel_AsynFileMgr::Close: the file was already freed");
  *ppFile = nullptr;
  bool active;
  {
    CRXKernel_MutexGuard guard(&pFile->m_Mutex);
    active = pFile->m_bActive != 0;
    // A queued load or completion still holds the pointer, so the file is only marked. If its load
    // has not started, Load skips the read and frees it; if it has finished, Complete skips the
    // callback and frees it.
    if (active) pFile->m_nState = CRXKernel_AsynFile::STATE_CLOSE;
  }
  // An inactive file has no handler that could free it. The guard's block has ended by now because
  // the mutex is a member of the file; Load and Complete free in the same order.
  if (!active) Free(pFile);
}

void CRXKernel_AsynFileMgr::Process() {
  // A poll that runs out of work leaves the queue stopped, and later polls would then run nothing
  // without this restart.
  m_Service[1]->restart();
  m_Service[1]->poll();
}

void CRXKernel_AsynFileMgr::Quit() {
  // The guard has to go first: only then can run() return once the queued loads are done, and the
  // wait below would otherwise never end.
  if (m_Work) {
    delete m_Work;
    m_Work = nullptr;
  }
  if (m_hThread) {
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  } else {
    // No loader thread: what was posted still has to be loaded and completed.
    m_Service[0]->restart();
    m_Service[0]->run();
  }
  // This comes last because the loads finished above have just posted their completions to the
  // second queue.
  Process();
}

DWORD WINAPI CRXKernel_AsynFileMgr::Thread(LPVOID pParam) {
  CRXKernel_AsynFileMgr* pMgr = static_cast<CRXKernel_AsynFileMgr*>(pParam);
  pMgr->m_Service[0]->run();
  return 0;
}

void CRXKernel_AsynFileMgr::PostLoad(CRXKernel_AsynFile* pFile) {
  asio::post(*m_Service[0], [this, pFile] { Load(pFile); });
}

void CRXKernel_AsynFileMgr::Load(CRXKernel_AsynFile* pFile) {
  bool cancelled;
  {
    CRXKernel_MutexGuard guard(&pFile->m_Mutex);
    cancelled = pFile->m_nState == CRXKernel_AsynFile::STATE_CLOSE;
    if (!cancelled) {
      ReadWhole(pFile);
      if (pFile->m_OnLoaded) Call(pFile->m_OnLoaded, pFile, L"loaded");
    }
  }
  // With a done callback, ownership passes to the completion, and the file must not be touched
  // after the post because Process may free it at once. A cancelled file, or one without that
  // callback, is freed here.
  if (!cancelled && pFile->m_OnDone) {
    asio::post(*m_Service[1], [pFile] { Complete(pFile); });
    return;
  }
  Free(pFile);
}

void CRXKernel_AsynFileMgr::Complete(CRXKernel_AsynFile* pFile) {
  {
    CRXKernel_MutexGuard guard(&pFile->m_Mutex);
    const int state = pFile->m_nState;
    // The state is read again because Close may have run between the load and this call; the
    // callback is then skipped, but the file is still freed.
    if ((state == CRXKernel_AsynFile::STATE_NOTFOUND || state == CRXKernel_AsynFile::STATE_LOADED) &&
        pFile->m_OnDone)
      Call(pFile->m_OnDone, pFile, L"done");
  }
  Free(pFile);
}
