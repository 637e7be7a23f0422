// Watching folders for changed files (inotify), for the developer mode's live reload. Changes
// are read without blocking into a fixed buffer, so polling once a frame allocates nothing.
// Also the stamp of one file, for a mark that a whole folder was replaced.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/kit.h"

namespace {

// StartFolderWatch opens one non-blocking inotify descriptor and adds a watch for each folder,
// keeping the watch ids at the folders' own positions. PollFolderWatch drains every pending event
// from that descriptor and maps each event's watch id back to its folder index through
// FolderOfWatch. It then converts the file name to CP932 and passes it to the callback.
// StopFolderWatch closes the descriptor. The file stamps work apart from the watch.
constexpr int kMaxWatchedFolders = 8;
constexpr uint32_t kWatchedEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

int watch_fd = -1;
// Slot i belongs to the caller's folder i. A folder that could not be converted or watched keeps
// -1, so the indexes stay aligned.
int watch_ids[kMaxWatchedFolders];
int watch_count = 0;
alignas(inotify_event) char event_buffer[16 * 1024];

int FolderOfWatch(int id) {
  for (int i = 0; i < watch_count; ++i) {
    if (watch_ids[i] == id) return i;
  }
  return -1;
}

}  // namespace

int StartFolderWatch(const char* const* folders, int count) {
  // Starting again closes any earlier descriptor, whose watch ids would mean nothing to the new
  // one.
  StopFolderWatch();
  watch_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_fd < 0) return -1;
  int watched = 0;
  // Folders past the eighth are ignored; the count returned covers only watches that succeeded.
  for (int i = 0; i < count && i < kMaxWatchedFolders; ++i) {
    char utf8[1024];
    watch_ids[i] = -1;
    if (Cp932ToUtf8(folders[i], utf8, sizeof utf8) >= 0) {
      watch_ids[i] = inotify_add_watch(watch_fd, utf8, kWatchedEvents);
    }
    watched += watch_ids[i] >= 0;
    watch_count = i + 1;
  }
  return watched;
}

int PollFolderWatch(void (*each)(int folder, const char* name, void* user), void* user) {
  if (watch_fd < 0) return 0;
  int changes = 0;
  for (;;) {
    const ssize_t got = read(watch_fd, event_buffer, sizeof event_buffer);
    if (got <= 0) break;  // EAGAIN: nothing more is pending
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(event_buffer + at);
      // Each record is a header followed by `len` bytes of name, so this steps to the next record.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const int folder = FolderOfWatch(event->wd);
      // A zero `len` is an event on the watched folder itself, which carries no name.
      if (folder < 0 || event->len == 0) continue;
      char name[256];
      if (Utf8ToCp932(event->name, name, sizeof name) < 0) continue;
      ++changes;
      if (each) each(folder, name, user);
    }
  }
  return changes;
}

FileStamp ReadFileStamp(const char* path) {
  FileStamp stamp{};
  char utf8[1024];
  struct stat info;
  // On failure the stamp is all zero with `present` false, so two missing files compare as the
  // same.
  if (Cp932ToUtf8(path, utf8, sizeof utf8) < 0 || stat(utf8, &info) != 0) return stamp;
  stamp.present = true;
  stamp.device = static_cast<uint64_t>(info.st_dev);
  stamp.inode = static_cast<uint64_t>(info.st_ino);
  stamp.seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
  stamp.nanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
  stamp.size = static_cast<int64_t>(info.st_size);
  return stamp;
}

bool SameFileStamp(const FileStamp& a, const FileStamp& b) {
  return a.present == b.present && a.device == b.device && a.inode == b.inode &&
         a.seconds == b.seconds && a.nanoseconds == b.nanoseconds && a.size == b.size;
}

void StopFolderWatch() {
  if (watch_fd >= 0) close(watch_fd);
  watch_fd = -1;
  watch_count = 0;
}
