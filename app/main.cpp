// Program entry: the program's resources, --help / --version (no window system needed),
// the GTK/X11 window system, then the application. Without a window system the program
// says why it cannot start: a refused command line first, else the missing display.
#include <memory>
#include <string>

#include "app/resources.h"
#include "platform/framework.h"
#include "platform/gtk/gtk_backend.h"

int main(int argc, char** argv) {
  platform::RegisterResources(VantorelResources());
  if (const auto status = platform::PrintCommandLineInformation(argc, argv)) return *status;

  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::CreateGtkBackend(argc, argv, error);
  if (!backend) {
    // A command line the program refuses is named as such, display or not.
    if (!platform::ReportCommandLineRefusal(argc, argv)) platform::ReportOnStandardError(error);
    return 1;
  }
  return platform::RunApplication(argc, argv, *backend);
}
