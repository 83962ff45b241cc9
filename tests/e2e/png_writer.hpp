// Pictures of the program written as PNG files (libpng), for the README.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace trebolix::e2e {

// Writes `rgb` (width x height 8-bit RGB pixels, top row first) to `path`; throws
// std::runtime_error when it cannot.
void writePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint8_t> rgb);

}  // namespace trebolix::e2e
