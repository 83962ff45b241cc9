#include "terminal/terminal_traits.hpp"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace trebolix {
namespace {

bool isSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// "en_US.UTF-8", "C.utf8": the name of a UTF-8 locale.
bool namesUtf8(std::string_view name) {
  const std::string lower = lowerCase(name);
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

const char* terminalProblem(bool inputIsTerminal, bool outputIsTerminal, const char* term) {
  if (!inputIsTerminal || !outputIsTerminal) {
    return "trebolix-terminal: standard input and output must be a terminal";
  }
  if (!isSet(term) || std::string_view(term) == "dumb") {
    return "trebolix-terminal: TERM is dumb or not set; the program needs a terminal that can "
           "move the cursor";
  }
  return nullptr;
}

TerminalTraits traitsOf(const char* term, const char* colourTerm, bool utf8Locale) {
  TerminalTraits traits;
  if (isSet(colourTerm)) {
    const std::string colours = lowerCase(colourTerm);
    if (colours == "truecolor" || colours == "24bit") {
      traits.colours = ColourMode::trueColour;
    }
  }
  if (utf8Locale) {
    traits.characters = CharacterSet::utf8;
    traits.input = InputEncoding::utf8;
  }
  traits.asksForKeyProtocols = !(isSet(term) && std::string_view(term) == "linux");
  return traits;
}

bool localeIsUtf8() {
  // The locale object is made and freed here: the process's own locale stays "C".
  if (locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
    const bool utf8 = namesUtf8(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return utf8;
  }
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (const char* value = std::getenv(variable); isSet(value)) {
      return namesUtf8(value);
    }
  }
  return false;
}

TerminalTraits traitsOfEnvironment() {
  return traitsOf(std::getenv("TERM"), std::getenv("COLORTERM"), localeIsUtf8());
}

}  // namespace trebolix
