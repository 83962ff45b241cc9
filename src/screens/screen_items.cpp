#include "screens/screen_items.hpp"

namespace trebolix {

void drawItems(TextScreen& screen, std::span<const ScreenItem> items) {
  for (const ScreenItem& item : items) {
    screen.setColours(item.foreground, item.background);
    if (item.row != kFollowOn) {
      screen.moveCursor(item.row, item.column);
    }
    screen.printText(item.text, item.endLine);
  }
}

}  // namespace trebolix
