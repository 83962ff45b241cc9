// The PNG writer read back by an independent reading of the format: chunk order and
// CRCs, the header fields, and the inflated rows.
#include "png_writer.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace trebolix::e2e {
namespace {

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

std::uint32_t bigEndian(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// The chunks of a file, each CRC checked; a fault is reported through GoogleTest.
std::vector<Chunk> chunksOf(const std::vector<std::uint8_t>& file) {
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
  std::vector<Chunk> chunks;
  std::size_t at = signature.size();
  while (at + 12 <= file.size()) {
    const std::uint32_t length = bigEndian(&file[at]);
    Chunk chunk{
        std::string(file.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                    file.begin() + static_cast<std::ptrdiff_t>(at) + 8),
        std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at) + 8,
                                  file.begin() + static_cast<std::ptrdiff_t>(at) + 8 + length)};
    const uLong crc = crc32(0, &file[at + 4], length + 4);
    EXPECT_EQ(bigEndian(&file[at + 8 + length]), crc) << "CRC of chunk " << chunk.type;
    chunks.push_back(chunk);
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
  return chunks;
}

TEST(PngWriterTest, WritesRgbRowsThatReadBack) {
  struct Case {
    int width;
    int height;
  };
  for (const Case size : {Case{1, 1}, Case{3, 2}, Case{640, 400}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.width * size.height * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i) {
      rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
    }
    const auto chunks = chunksOf(encodePng(size.width, size.height, rgb));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(bigEndian(&chunks[0].data[0]), static_cast<std::uint32_t>(size.width));
    EXPECT_EQ(bigEndian(&chunks[0].data[4]), static_cast<std::uint32_t>(size.height));
    EXPECT_EQ(std::vector<std::uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
              (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));

    const auto rowBytes = static_cast<std::size_t>(size.width) * 3;
    std::vector<std::uint8_t> rows((rowBytes + 1) * static_cast<std::size_t>(size.height));
    uLongf rowsSize = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &rowsSize, chunks[1].data.data(), chunks[1].data.size()),
              Z_OK);
    ASSERT_EQ(rowsSize, rows.size());
    for (int y = 0; y < size.height; ++y) {
      const auto* row = &rows[static_cast<std::size_t>(y) * (rowBytes + 1)];
      EXPECT_EQ(row[0], 0) << "filter of row " << y;
      EXPECT_TRUE(std::equal(row + 1, row + 1 + rowBytes,
                             rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y))
          << "row " << y;
    }
  }
}

TEST(PngWriterTest, RejectsPixelsThatDoNotFillThePicture) {
  const std::vector<std::uint8_t> rgb(11);
  EXPECT_THROW(encodePng(2, 2, rgb), std::invalid_argument);
  EXPECT_THROW(encodePng(0, 4, rgb), std::invalid_argument);
}

}  // namespace
}  // namespace trebolix::e2e
