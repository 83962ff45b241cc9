// The end of the program after the exit key: the prompt on row 25 and the wait for a key
// pressed after it.
#pragma once

#include "console/console_host.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"

namespace trebolix {

inline constexpr std::string_view kEndPrompt = "Press any key to continue";
inline constexpr std::chrono::milliseconds kEndPollInterval{100};

[[noreturn]] void endProgram(TextScreen& screen, KeyBuffer& keys, ConsoleHost& host);

}  // namespace trebolix
