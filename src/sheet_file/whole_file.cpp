#include "sheet_file/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace trebolix {
namespace {

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  // A short name of our own, so that a long `path` still leaves room for it.
  const std::string pattern = (directory / ".trebolix-XXXXXX").string();
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');

  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    return std::strerror(errno);
  }
  int error = 0;
  const mode_t umask = ::umask(0);
  ::umask(umask);
  if (::fchmod(fd, 0666 & ~umask) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error == 0 && ::rename(temporary.data(), path.c_str()) != 0) {
    error = errno;
  }
  if (error == 0) {
    return std::nullopt;
  }
  ::unlink(temporary.data());
  return std::strerror(error);
}

}  // namespace trebolix
