// The asynchronous file loader: loads through the file manager on the loader thread,
// completions on the game thread, closing at every stage, inactive requests and Quit.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "TestSupport.h"

namespace {

// Polls once a millisecond and gives up after 20 seconds, so a completion that never comes fails
// the test and does not hang it. The condition is tested before the deadline, so one that already
// holds returns true without a sleep.
template <class Pred>
bool WaitFor(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// What the callbacks of one request saw.
struct Seen {
  // The two counters are atomic because the test thread polls them while the loader thread may be
  // writing. Each callback fills the plain fields first and raises its counter last, so a test
  // that has seen the count may read those fields without a lock.
  std::atomic<int> loaded{0};
  std::atomic<int> done{0};
  // -1 means that the callback has not run.
  int loadedState = -1;
  int doneState = -1;
  std::string loadedBytes;
  std::string doneBytes;
  std::thread::id loadedThread;
  std::thread::id doneThread;
  bool loadedBeforeDone = false;
};

std::string Bytes(const CRXKernel_AsynFile* file) {
  // The length is passed explicitly, so zero bytes inside the file survive the copy.
  return file->m_pBuffer ? std::string(file->m_pBuffer, file->m_dwSize) : std::string();
}

class AsynLoader : public testing::Test {
protected:
  void SetUp() override {
    // An existing file manager is used as it is; m_FileMgr then stays empty, and TearDown leaves
    // that manager alone.
    if (!CRXKernel_FileMgr::getSingletonPtr()) m_FileMgr.reset(new CRXKernel_FileMgr);
    // Message boxes are recorded and answered with IDIGNORE, so no test waits for a user. The lock
    // is needed because a load can raise a box on the loader thread.
    m_Previous = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      std::lock_guard<std::mutex> lock(m_BoxMutex);
      m_Boxes.push_back(call);
      return IDIGNORE;
    });
    m_Mgr.reset(new CRXKernel_AsynFileMgr);
    ASSERT_EQ(m_Mgr.get(), CRXKernel_AsynFileMgr::getSingletonPtr());
    ASSERT_NE(0, m_Mgr->Init());
  }
  void TearDown() override {
    // The loader goes first, while the box handler and the file manager that its loads use are
    // still in place.
    m_Mgr.reset();
    EXPECT_EQ(nullptr, CRXKernel_AsynFileMgr::getSingletonPtr());
    tzp::SetMessageBoxHandler(m_Previous);
    m_FileMgr.reset();
  }

  std::wstring MakeFile(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(tzt::WriteFile(m_Dir / name, bytes));
    return tzp::Utf8ToWide(m_Dir / name);
  }

  // A request whose callbacks record into seen; the done callback nulls the caller's
  // pointer, as callers must.
  CRXKernel_AsynFile* Open(const std::wstring& name, Seen& seen, int active, int nullTerminate = 0,
                           CRXKernel_AsynFile** owner = nullptr) {
    // The callbacks hold seen by reference and owner by address, so both must outlive the request.
    // Tests that close a file early call Quit before their locals go out of scope.
    return m_Mgr->Open(
        name.c_str(), nullTerminate,
        [&seen](CRXKernel_AsynFile* file) {
          seen.loadedState = file->m_nState;
          seen.loadedBytes = Bytes(file);
          seen.loadedThread = std::this_thread::get_id();
          ++seen.loaded;
        },
        [&seen, owner](CRXKernel_AsynFile* file) {
          seen.doneState = file->m_nState;
          seen.doneBytes = Bytes(file);
          seen.doneThread = std::this_thread::get_id();
          // True only if exactly one loaded callback came before this one.
          seen.loadedBeforeDone = seen.loaded == 1;
          ++seen.done;
          if (owner) *owner = nullptr;
        },
        active);
  }

  // Pumps completions as a game loop does until the condition holds.
  template <class Pred>
  bool Pump(Pred pred) {
    // Process runs on the calling thread in every round, so done callbacks run there too, between
    // two checks of the condition.
    return WaitFor([&] {
      m_Mgr->Process();
      return pred();
    });
  }

  // Holds the loader thread inside a request's loaded callback until Release.
  struct Blocker {
    std::promise<void> entered;
    std::promise<void> release;
  };
  void Block(Blocker& blocker) {
    // A shared_future can be copied and a plain future cannot, so the lambda that captures it
    // stays copyable.
    std::shared_future<void> go = blocker.release.get_future().share();
    m_Mgr->Open(
        MakeFile("blocker.bin", "b").c_str(), 0,
        [&blocker, go](CRXKernel_AsynFile*) {
          // A promise can be set only once, so each Blocker serves a single request.
          blocker.entered.set_value();
          go.wait();
        },
        CRXKernel_AsynFile::Callback(), 1);
    // Once this returns, the loader is held inside the callback, and requests opened from now on
    // stay queued until release is set.
    blocker.entered.get_future().wait();
  }

  tzt::ScratchDir m_Dir;
  std::unique_ptr<CRXKernel_FileMgr> m_FileMgr;
  std::unique_ptr<CRXKernel_AsynFileMgr> m_Mgr;
  tzp::MessageBoxHandler m_Previous;
  std::mutex m_BoxMutex;
  std::vector<tzp::MessageBoxCall> m_Boxes;
};

}  // namespace

TEST_F(AsynLoader, LoadsWithBothCallbacksInOrder) {
  // The length of 12 is given because the text has a zero byte in the middle: 6 + 1 + 4 + 1. A
  // load that stopped at the zero would return 6 bytes.
  const std::string content("binary\0data\xff", 12);
  Seen seen;
  CRXKernel_AsynFile* file = nullptr;
  // The done callback runs only inside Process, so it cannot null the pointer before this
  // assignment has stored it.
  file = Open(MakeFile("a.bin", content), seen, 1, 0, &file);
  ASSERT_NE(nullptr, file);
  ASSERT_TRUE(Pump([&] { return seen.done == 1; }));
  EXPECT_EQ(nullptr, file);
  EXPECT_EQ(1, seen.loaded.load());
  EXPECT_TRUE(seen.loadedBeforeDone);
  EXPECT_EQ(CRXKernel_AsynFile::STATE_LOADED, seen.loadedState);
  EXPECT_EQ(CRXKernel_AsynFile::STATE_LOADED, seen.doneState);
  EXPECT_EQ(content, seen.loadedBytes);
  EXPECT_EQ(content, seen.doneBytes);
  EXPECT_NE(std::this_thread::get_id(), seen.loadedThread);
  EXPECT_EQ(std::this_thread::get_id(), seen.doneThread);
  EXPECT_TRUE(m_Boxes.empty());
  // The caller nulled its pointer in the completion; closing that is ignored.
  m_Mgr->Close(&file);
  m_Mgr->Close(nullptr);
}

TEST_F(AsynLoader, NullTerminateAddsOneByteAndReadStopsAtTheSize) {
  std::string stored;
  DWORD size = 0;
  unsigned long reads[3] = {};
  char copy[16];
  // The filler shows how far Read writes: after four bytes of content, copy[4] must still be '#'.
  std::memset(copy, '#', sizeof(copy));
  std::atomic<int> done{0};
  m_Mgr->Open(
      MakeFile("text.txt", "abcd").c_str(), 1, CRXKernel_AsynFile::Callback(),
      [&](CRXKernel_AsynFile* file) {
        size = file->m_dwSize;
        // Reading one byte past m_dwSize is valid only because the request asked for null
        // termination. The size itself stays 4.
        stored.assign(file->m_pBuffer, file->m_dwSize + 1);
        // The position moves with each read: 3 of the 4 bytes, then the 1 that is left although 16
        // are asked for, then 0 at the end.
        reads[0] = file->Read(copy, 3);
        reads[1] = file->Read(copy + 3, 16);
        reads[2] = file->Read(copy, 16);
        ++done;
      },
      1);
  ASSERT_TRUE(Pump([&] { return done == 1; }));
  EXPECT_EQ(4u, size);
  EXPECT_EQ(std::string("abcd\0", 5), stored);
  EXPECT_EQ(3u, reads[0]);
  EXPECT_EQ(1u, reads[1]);
  EXPECT_EQ(0u, reads[2]);
  EXPECT_EQ("abcd#", std::string(copy, 5));
}

TEST(AsynFile, SeekClampsToTheSize) {
  CRXKernel_AsynFile file;
  char bytes[4] = {'w', 'x', 'y', 'z'};
  file.m_pBuffer = bytes;
  file.m_dwSize = 4;
  file.m_nState = CRXKernel_AsynFile::STATE_LOADED;
  // Origin 0 counts from the start, 1 from the current position and 2 from the end. With a size of
  // 4, offset -1 from the end gives 3, and offset 4 from position 3 gives 7, which is cut to 4.
  // The last row has an origin outside these three, and the position stays at 2.
  const struct {
    DWORD from;
    int offset;
    int origin;
    DWORD to;
  } cases[] = {
      {1, -10, 2, 0}, {1, -1, 2, 3}, {1, 5, 2, 4},  {1, 2, 0, 2},   {1, -3, 0, 0},
      {1, 9, 0, 4},   {1, 2, 1, 3},  {3, 4, 1, 4},  {3, -10, 1, 0}, {2, 1, 7, 2},
  };
  for (const auto& c : cases) {
    file.m_dwPos = c.from;
    EXPECT_EQ(0, file.Seek(c.offset, c.origin));
    EXPECT_EQ(c.to, file.m_dwPos) << c.from << " " << c.offset << " " << c.origin;
  }
  file.m_dwPos = 0;
  file.Seek(4, 1);  // the graphics loaders skip a 32-bit field this way
  EXPECT_EQ(4u, file.m_dwPos);
  file.m_pBuffer = nullptr;  // not from the allocator
}

TEST_F(AsynLoader, MissingFileShowsTheBoxAndCompletesNotFound) {
  const std::wstring name = tzp::Utf8ToWide(m_Dir / "missing.dds");
  Seen seen;
  // Starts at a value Read cannot return for one byte, so the 0 checked later must come from the
  // call.
  unsigned long read = 99;
  std::atomic<int> done{0};
  m_Mgr->Open(
      name.c_str(), 0, [&](CRXKernel_AsynFile* file) { seen.loadedState = file->m_nState; },
      [&](CRXKernel_AsynFile* file) {
        char byte;
        seen.doneState = file->m_nState;
        read = file->Read(&byte, 1);
        seen.doneBytes = file->m_pBuffer ? "buffer" : "";
        ++done;
      },
      1);
  ASSERT_TRUE(Pump([&] { return done == 1; }));
  // The loaded callback runs for a missing file as well, so a callback has to look at the state
  // before it uses the buffer.
  EXPECT_EQ(CRXKernel_AsynFile::STATE_NOTFOUND, seen.loadedState);
  EXPECT_EQ(CRXKernel_AsynFile::STATE_NOTFOUND, seen.doneState);
  EXPECT_EQ(0u, read);
  EXPECT_EQ("", seen.doneBytes);
  std::lock_guard<std::mutex> lock(m_BoxMutex);
  ASSERT_EQ(1u, m_Boxes.size());
  EXPECT_EQ(L"File not found ..." + name, m_Boxes[0].text);
  EXPECT_EQ(L"CRXKernel::MessageBox", m_Boxes[0].caption);
  // The low four bits of a message box type select its buttons; the mask leaves out icon and other
  // flags.
  EXPECT_EQ(static_cast<UINT>(MB_ABORTRETRYIGNORE), m_Boxes[0].type & 0xF);
}

TEST_F(AsynLoader, CloseBeforeTheLoadCancelsIt) {
  Blocker blocker;
  Block(blocker);
  Seen seen;
  CRXKernel_AsynFile* file = Open(MakeFile("c.bin", "cc"), seen, 1);
  m_Mgr->Close(&file);
  EXPECT_EQ(nullptr, file);
  // Released before Quit, which works through the queue: with the loader still held, nobody would
  // be left to let it go.
  blocker.release.set_value();
  m_Mgr->Quit();
  EXPECT_EQ(0, seen.loaded.load());
  EXPECT_EQ(0, seen.done.load());
}

TEST_F(AsynLoader, CloseBetweenLoadAndCompletionSkipsTheDoneCallback) {
  Seen seen;
  CRXKernel_AsynFile* file = Open(MakeFile("d.bin", "dd"), seen, 1);
  // WaitFor is used and not Pump, because Process would deliver the completion. This way the file
  // is loaded while its done callback is still pending when Close is called.
  ASSERT_TRUE(WaitFor([&] { return seen.loaded == 1; }));
  m_Mgr->Close(&file);  // waits while the loader is still inside the file
  EXPECT_EQ(nullptr, file);
  m_Mgr->Quit();
  EXPECT_EQ(1, seen.loaded.load());
  EXPECT_EQ(0, seen.done.load());
}

TEST_F(AsynLoader, InactiveFileWaitsForActiveAndLoadsOnce) {
  Seen idle, other;
  CRXKernel_AsynFile* file = Open(MakeFile("e.bin", "ee"), idle, 0);
  Open(MakeFile("f.bin", "ff"), other, 1);
  ASSERT_TRUE(Pump([&] { return other.done == 1; }));
  // Loads run in order: had the first been posted, it would have completed by now.
  EXPECT_EQ(0, idle.loaded.load());
  EXPECT_EQ(CRXKernel_AsynFile::STATE_WAIT, file->m_nState);
  EXPECT_EQ(0, file->m_bActive);

  m_Mgr->Active(file);
  // The second call must not post the file again; the counts of 1 below prove it.
  m_Mgr->Active(file);
  ASSERT_TRUE(Pump([&] { return idle.done == 1; }));
  // Quit runs whatever is still queued, so a second load would show up in the counts.
  m_Mgr->Quit();
  EXPECT_EQ(1, idle.loaded.load());
  EXPECT_EQ(1, idle.done.load());
  EXPECT_EQ("ee", idle.doneBytes);
}

TEST_F(AsynLoader, ClosingAnInactiveFileFreesItAtOnce) {
  Seen seen;
  CRXKernel_AsynFile* file = Open(MakeFile("g.bin", "gg"), seen, 0);
  m_Mgr->Close(&file);
  EXPECT_EQ(nullptr, file);
  // Draining the queue before the counts are read shows that the closed request left nothing
  // behind.
  m_Mgr->Quit();
  EXPECT_EQ(0, seen.loaded.load());
  EXPECT_EQ(0, seen.done.load());
}

TEST_F(AsynLoader, QuitDeliversEveryCompletionInOrder) {
  Blocker blocker;
  Block(blocker);
  const int count = 40;
  std::vector<int> order;
  for (int i = 0; i < count; ++i) {
    // File i holds i bytes, from 0 to 39, so the size seen in a completion tells which file it
    // belongs to, and the empty file is covered too.
    const std::wstring name = MakeFile("q" + std::to_string(i) + ".bin", std::string(static_cast<size_t>(i), 'q'));
    m_Mgr->Open(
        name.c_str(), 0, CRXKernel_AsynFile::Callback(),
        [&order, i](CRXKernel_AsynFile* file) {
          EXPECT_EQ(static_cast<DWORD>(i), file->m_dwSize);
          order.push_back(i);
        },
        1);
  }
  blocker.release.set_value();
  m_Mgr->Quit();  // all still queued behind the blocker
  ASSERT_EQ(static_cast<size_t>(count), order.size());
  for (int i = 0; i < count; ++i) EXPECT_EQ(i, order[static_cast<size_t>(i)]);
  m_Mgr->Quit();  // a second Quit is harmless
}

TEST_F(AsynLoader, FileWithoutDoneCallbackIsFreedByTheLoader) {
  std::atomic<int> loaded{0};
  m_Mgr->Open(
      MakeFile("h.bin", "hh").c_str(), 0, [&](CRXKernel_AsynFile*) { ++loaded; }, CRXKernel_AsynFile::Callback(), 1);
  // Quit returns after the queued load has run, so the count can be read without pumping.
  m_Mgr->Quit();
  EXPECT_EQ(1, loaded.load());  // and nothing is left for the leak checker
}

TEST_F(AsynLoader, InitAgainAfterQuitLoadsAgain) {
  m_Mgr->Quit();
  ASSERT_NE(0, m_Mgr->Init());
  Seen seen;
  Open(MakeFile("i.bin", "ii"), seen, 1);
  ASSERT_TRUE(Pump([&] { return seen.done == 1; }));
  EXPECT_EQ("ii", seen.doneBytes);
}

// Without Init there is no loader thread, so Process finds nothing to deliver and bytes stays
// empty. Quit then does the load and its completion itself.
TEST(AsynLoaderNoThread, QuitWithoutInitStillLoadsAndCompletes) {
  tzt::ScratchDir dir;
  ASSERT_TRUE(tzt::WriteFile(dir / "j.bin", "jj"));
  // Declared before mgr and therefore destroyed after it, so the loader never outlives the file
  // manager it loads through.
  std::unique_ptr<CRXKernel_FileMgr> files;
  if (!CRXKernel_FileMgr::getSingletonPtr()) files.reset(new CRXKernel_FileMgr);
  CRXKernel_AsynFileMgr mgr;
  std::string bytes;
  mgr.Open(tzp::Utf8ToWide(dir / "j.bin").c_str(), 0, CRXKernel_AsynFile::Callback(),
           [&](CRXKernel_AsynFile* file) { bytes = Bytes(file); }, 1);
  mgr.Process();
  EXPECT_EQ("", bytes);
  mgr.Quit();
  EXPECT_EQ("jj", bytes);
}
