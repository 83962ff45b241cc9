#include "harness/virtual_terminal.hpp"

#include <vterm.h>

#include <array>
#include <optional>

#include "picture/palette.hpp"

namespace trebolix::e2e {
namespace {

constexpr std::uint8_t kUnknownColour = 0x80;  // the blink bit

// SGR colours 0..7 (black, red, green, yellow, blue, magenta, cyan, white) as the
// palette's indexes (black, blue, green, cyan, red, magenta, brown, light grey).
constexpr std::array<int, 8> kPaletteOfSgr = {0, 4, 2, 6, 1, 5, 3, 7};

std::optional<int> paletteIndexOf(const VTermColor& colour) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return std::nullopt;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    const int index = colour.indexed.idx;
    if (index >= 16) {
      return std::nullopt;
    }
    return (index & 8) | kPaletteOfSgr[static_cast<std::size_t>(index & 7)];
  }
  for (int index = 0; index < kPaletteSize; ++index) {
    const Rgb& rgb = kPalette[static_cast<std::size_t>(index)];
    if (rgb.red == colour.rgb.red && rgb.green == colour.rgb.green && rgb.blue == colour.rgb.blue) {
      return index;
    }
  }
  return std::nullopt;
}

int onSetTermProp(VTermProp property, VTermValue* value, void* user) {
  auto* terminal = static_cast<VirtualTerminal*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) {
    terminal->setCursorVisible(value->boolean != 0);
  } else if (property == VTERM_PROP_ALTSCREEN) {
    terminal->setAlternateScreen(value->boolean != 0);
  }
  return 1;
}

void onOutput(const char* bytes, size_t length, void* user) {
  static_cast<VirtualTerminal*>(user)->addReply(std::string_view(bytes, length));
}

const VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = onSetTermProp,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

}  // namespace

VirtualTerminal::VirtualTerminal(int rows, int columns, bool utf8)
    : terminal_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(terminal_, utf8 ? 1 : 0);
  vterm_output_set_callback(terminal_, onOutput, this);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() {
  vterm_free(terminal_);
}

void VirtualTerminal::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

void VirtualTerminal::resize(int rows, int columns) {
  vterm_set_size(terminal_, rows, columns);
  rows_ = rows;
  columns_ = columns;
}

std::string VirtualTerminal::takeReplies() {
  std::string replies;
  replies.swap(replies_);
  return replies;
}

TextScreen::Snapshot VirtualTerminal::cells() const {
  TextScreen::Snapshot cells{};
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      auto& cell = cells[static_cast<std::size_t>(row * TextScreen::kColumns + column)];
      if (row >= rows_ || column >= columns_) {
        cell = Cell{' ', kUnknownColour};
        continue;
      }
      VTermScreenCell seen{};
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &seen);
      const std::uint32_t point = seen.chars[0] == 0 ? ' ' : seen.chars[0];
      cell.code = static_cast<std::uint8_t>(point < 256 ? point : '?');
      const auto foreground = paletteIndexOf(seen.fg);
      const auto background = paletteIndexOf(seen.bg);
      std::uint8_t attribute = 0;
      attribute |= static_cast<std::uint8_t>(foreground.value_or(15));
      attribute |= static_cast<std::uint8_t>((background.value_or(7) & 7) << 4);
      // A blank shows no foreground: the terminal's default one is as good as any.
      const bool blank = cell.code == ' ';
      if ((!foreground && !blank) || !background || *background > 7) {
        attribute |= kUnknownColour;
      }
      cell.attribute = attribute;
    }
  }
  return cells;
}

std::string VirtualTerminal::rowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell seen{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &seen);
    const std::uint32_t point = seen.chars[0] == 0 ? ' ' : seen.chars[0];
    text += static_cast<char>(point < 128 ? point : '?');
  }
  return text;
}

bool VirtualTerminal::hasDefaultColours(int row, int column) const {
  VTermScreenCell seen{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &seen);
  return VTERM_COLOR_IS_DEFAULT_FG(&seen.fg) && VTERM_COLOR_IS_DEFAULT_BG(&seen.bg);
}

}  // namespace trebolix::e2e
