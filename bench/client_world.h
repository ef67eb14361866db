#pragma once
// The game object of the client benchmarks: started as the program starts it (window class,
// settings, InitInstance) in a fresh temporary working folder, headless, and quit with the
// folder removed at the program's end.
#include <filesystem>
#include <functional>

#include <tzp_d3d9.h>

namespace benchmark {
class State;
}

namespace tzb {

namespace fs = std::filesystem;

// The working folder: <temporary folder>/<name>_<pid>, made by StartClient.
const fs::path& ClientFolder();

// Fills the folder with the project's tool tzclientdata (offline: the world without a
// server; demo: the demo's skill plays for every skill); true when the tool ran to its end.
bool MakeClientFolder(const fs::path& folder, bool offline, bool demo = false);

// Makes the working folder of the name, fills it (by default with tzclientdata, offline or
// not), enters it and starts the game object; true when InitInstance succeeded.
bool StartClient(const char* name, bool offline);
// The same with a filler of the benchmark's own (its own name: a plain function would
// otherwise convert to the bool of the overload above).
bool StartClientWith(const char* name, const std::function<bool(const fs::path&)>& fill);

// Drops the commands the GUI's controls posted to the game's window while being built (their
// events), which the game's frame would have dispatched: without a frame between iterations
// they pile up in the window's queue and slow every later allocation. Call it untimed.
void DropPostedCommands();

// The sums of the graphics device's presented frames from the Direct3D layer (zero before
// the device is made).
tzp::D3D9FrameStats DeviceFrameTotals();
// The layer's counts per presented frame since from (DeviceFrameTotals before the timed
// loop) as the benchmark's counters: draws, primitives, states (state groups sent to GL),
// binds (texture binds), textures (distinct textures bound), programs (program switches),
// buffer_kb and texture_kb (uploads).
void FrameCounters(benchmark::State& state, const tzp::D3D9FrameStats& from);

// The program's main: the headless environment, start (its result tells whether the client
// is ready; the benchmarks skip otherwise), the benchmarks, the game object's Quit and the
// folder's removal. Returns the program's exit code.
int RunClientBenchmarks(int argc, char** argv, const std::function<bool()>& start);

}  // namespace tzb
