// A PNG file of 8-bit RGB pixels: the signature, IHDR, one zlib-compressed IDAT (each row
// unfiltered) and IEND, each chunk with its CRC.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace trebolix::e2e {

// The bytes of the file; `rgb` holds width x height pixels, top row first.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgb);

// Writes encodePng's bytes to `path`; throws std::runtime_error when it cannot.
void writePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint8_t> rgb);

}  // namespace trebolix::e2e
