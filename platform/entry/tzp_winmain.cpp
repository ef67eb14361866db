// main() of a program written against wWinMain.
#include <windows.h>

int main(int argc, char** argv) {
  std::wstring arguments = tzp::SetCommandLineArguments(argc, argv);
  return wWinMain(GetModuleHandleW(nullptr), nullptr, &arguments[0], SW_SHOWDEFAULT);
}
