// Writing a file whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trebolix {

// Writes `bytes` into a new file beside `path`, flushes it to the disk and renames it over
// `path`, so that `path` holds either what it held before or all of `bytes`. The new file
// gets the usual mode (0666 less the umask). On failure nothing is left behind and the
// result is the system's reason ("Permission denied").
std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace trebolix
