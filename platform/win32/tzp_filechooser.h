#pragma once
// The file chooser: asks the user for one existing file to open.
//   Answers come, in this order, from: the answers queued by QueueChosenFile (the input
//   script's "choose" step, tests), a handler set by SetFileChooserHandler, the environment
//   variable TZP_CHOOSE_FILE (a path that answers every chooser: a setting for headless
//   runs), and with a display the desktop's own chooser program (zenity), started with its
//   arguments as they stand (never through a shell) and read from its output. Without any of
//   them the chooser is cancelled.
//   The answer is only a path: it is checked to name an existing regular file whose name
//   ends with one of the patterns' extensions (compared without regard to case); anything
//   else counts as a cancel. Nothing in the path is ever run or interpreted.
//   Safe to call from any thread; a headless run never blocks.
#include <functional>
#include <string>
#include <vector>

namespace tzp {

struct FileChooserRequest {
  std::wstring title;                  // the window's title
  std::wstring filterName;             // the filter's name as shown
  std::vector<std::wstring> patterns;  // "*.bmp", "*.jpg" …; empty: any file
};

// A handler answers every chooser that no queued answer takes: true and the path, or false
// (cancelled). An empty function removes it. Returns the handler it replaced.
using FileChooserHandler = std::function<bool(const FileChooserRequest&, std::wstring*)>;
FileChooserHandler SetFileChooserHandler(FileChooserHandler handler);

// Queues the answer of the next chooser; an empty path answers it with a cancel.
void QueueChosenFile(const std::wstring& path);
// Drops the queued answers.
void ClearChosenFiles();

// Whether the path names an existing regular file that the patterns take.
bool ChosenFileFits(const FileChooserRequest& request, const std::wstring& path);

// Asks for a file: true and the path of an existing file that fits, or false (cancelled,
// or an answer that does not fit).
bool ChooseFileToOpen(const FileChooserRequest& request, std::wstring* path);

}  // namespace tzp
