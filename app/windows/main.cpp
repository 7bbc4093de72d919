// Program entry on Windows: the program's resources, the Win32 window system, then the
// application. The arguments are taken from the system's UTF-16 command line, as UTF-8.
#include <memory>
#include <string>
#include <vector>

#include "app/resources.h"
#include "platform/framework.h"
#include "platform/win32/win32_backend.h"

int main(int, char**) {
  platform::RegisterResources(VantorelResources());

  std::vector<std::string> arguments = platform::Win32CommandLine();
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  char** args = argv.data();

  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::CreateWin32Backend(error);
  if (!backend) return 1;
  return platform::RunApplication(argc, args, *backend);
}
