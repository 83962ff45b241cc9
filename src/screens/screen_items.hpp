// A screen described as data: the items of a screen in drawing order, each with where
// it starts (or that it follows on), its colours, its text and whether it ends its row.
#pragma once

#include <span>
#include <string_view>

#include "console/text_screen.hpp"

namespace trebolix {

inline constexpr int kFollowOn = 0;  // row and column of an item that follows the last one

struct ScreenItem {
  int row;
  int column;
  int foreground;
  int background;
  std::string_view text;
  bool endLine;
};

// Sets each item's colours, moves the cursor unless the item follows on, and prints it.
void drawItems(TextScreen& screen, std::span<const ScreenItem> items);

}  // namespace trebolix
