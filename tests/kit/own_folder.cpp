// Every kit test process works in a folder of its own: the tests run side by side from one
// build folder, and each process's awdn.log must not be emptied by another starting up.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

struct OwnFolder {
  OwnFolder() : owner(getpid()) {
    folder = std::filesystem::temp_directory_path() / ("awdn_kit_run_" + std::to_string(owner));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::current_path(folder, ec);
  }
  ~OwnFolder() {
    if (getpid() != owner) return;  // a death-test child leaves the folder to its parent
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(folder, ec);
  }
  pid_t owner;
  std::filesystem::path folder;
};

const OwnFolder own_folder;

}  // namespace
