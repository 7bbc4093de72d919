// Program entry on Windows: the mark the setup program looks for while the program runs,
// the program's resources, --help / --version (into redirected output, the console the
// program was started from, or a box), the Win32 window system, then the application. The
// arguments are taken from the system's UTF-16 command line, as UTF-8.
#include <memory>
#include <string>
#include <vector>

#include "app/resources.h"
#include "platform/framework.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_console.h"

int main(int, char**) {
  platform::MarkProgramRunning(VANTOREL_RUNNING_MARK);
  platform::RegisterResources(VantorelResources());

  std::vector<std::string> arguments = platform::Win32CommandLine();
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  char** args = argv.data();
  if (const auto information = platform::CommandLineInformation(argc, args)) {
    return platform::ShowCommandLineInformation(*information, AfxGetAppName());
  }

  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::CreateWin32Backend(error);
  if (!backend) {
    platform::ReportOnStandardError(error);
    return 1;
  }
  return platform::RunApplication(argc, args, *backend);
}
