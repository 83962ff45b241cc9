#include "png_writer.hpp"

#include <png.h>

#include <stdexcept>
#include <string>

namespace trebolix::e2e {

void writePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint8_t> rgb) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    throw std::runtime_error("writePng: " + path.string() + ": the pixels do not fill the size");
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("writePng: " + path.string() + ": " + why);
  }
}

}  // namespace trebolix::e2e
