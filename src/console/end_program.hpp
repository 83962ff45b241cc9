// The end of the program after the exit key: the prompt on row 25 and the wait for a key
// pressed after it.
#pragma once

#include "console/console_host.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"

namespace trebolix {

inline constexpr std::string_view kEndPrompt = "Press any key to continue";
inline constexpr std::chrono::milliseconds kEndPollInterval{100};

// Row 25 alone becomes the scroll region and is blanked in the current colours, then
// the prompt is printed on it.
void drawEndPrompt(TextScreen& screen);

// The prompt, then the end of the process with exit code 0 at the first key pressed
// after it: keys already waiting are discarded, and the queue is polled every 100 ms.
[[noreturn]] void endProgram(TextScreen& screen, KeyBuffer& keys, ConsoleHost& host);

}  // namespace trebolix
