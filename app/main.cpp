// Program entry: the program's resources, --help / --version (no window system needed),
// the GTK/X11 window system, then the application.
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
    platform::ReportStartFailure(error);
    return 1;
  }
  return platform::RunApplication(argc, argv, *backend);
}
