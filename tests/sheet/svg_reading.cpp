/*
 * Turns SVG text into a flat list of elements by matching tags with a regular expression and
 * keeping a stack of the open ones. svgElements copies the attributes inherited from groups into
 * each element it keeps, so the lookups and elementsOf need no tree. Tags that do not nest, or a
 * number asked of an absent attribute, end in std::runtime_error.
 */
#include "sheet/svg_reading.hpp"

#include <regex>
#include <stdexcept>

namespace trebolix::test {

std::string SvgElement::attribute(const std::string& key) const {
  const auto found = attributes.find(key);
  return found == attributes.end() ? "" : found->second;
}

double SvgElement::number(const std::string& key) const {
  const auto found = attributes.find(key);
  if (found == attributes.end()) {
    throw std::runtime_error("<" + name + "> has no " + key);
  }
  // std::stod reads the leading number and ignores what follows, so "12mm" gives 12; a value that
  // does not start with a number makes it throw std::invalid_argument.
  return std::stod(found->second);
}

std::vector<SvgElement> svgElements(const std::string& svg) {
  static const std::regex tag(R"(<(/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"]*")*)\s*(/?)>)");
  static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");

  std::vector<SvgElement> elements;
  // The open elements, each with what its children inherit, and where it is kept.
  struct Open {
    std::string name;
    std::map<std::string, std::string> inherited;
    // An index rather than a pointer, since elements may reallocate as it grows; -1 marks a group,
    // whose text is dropped.
    std::ptrdiff_t kept = -1;
  };
  std::vector<Open> open;
  std::ptrdiff_t textEnd = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), tag), end; it != end; ++it) {
    const std::smatch& match = *it;
    // Text since the last tag goes to the innermost open element: with a tspan holding "b" between
    // "a" and "c", the text element gets "ac".
    if (!open.empty() && open.back().kept >= 0) {
      elements[open.back().kept].text += svg.substr(textEnd, match.position() - textEnd);
    }
    textEnd = match.position() + match.length();
    const std::string name = match[2];
    if (match[1] == "/") {
      if (open.empty() || open.back().name != name) {
        throw std::runtime_error("</" + name + "> closes nothing open");
      }
      open.pop_back();
      continue;
    }
    // Only a group changes this map below, so attributes set on the svg element itself do not
    // reach its children.
    Open element{name, open.empty() ? std::map<std::string, std::string>{} : open.back().inherited};
    std::map<std::string, std::string> attributes = element.inherited;
    const std::string own = match[3];
    for (std::sregex_iterator a(own.begin(), own.end(), attribute), none; a != none; ++a) {
      attributes[(*a)[1]] = (*a)[2];
    }
    if (name == "g") {
      // A group passes on what it draws with (fill, stroke, fonts, data-*), not its name.
      element.inherited = attributes;
      element.inherited.erase("class");
      element.inherited.erase("id");
    } else {
      element.kept = static_cast<std::ptrdiff_t>(elements.size());
      elements.push_back({name, std::move(attributes), ""});
    }
    // A self-closing tag has no closing tag to pop it, so it must not be pushed.
    if (match[4] != "/") {
      open.push_back(std::move(element));
    }
  }
  if (!open.empty()) {
    throw std::runtime_error("<" + open.back().name + "> is never closed");
  }
  return elements;
}

std::vector<SvgElement> elementsOf(const std::vector<SvgElement>& elements, const std::string& name,
                                   const std::string& elementClass) {
  std::vector<SvgElement> found;
  for (const SvgElement& element : elements) {
    if (element.name == name &&
        (elementClass.empty() || element.attribute("class") == elementClass)) {
      found.push_back(element);
    }
  }
  return found;
}

}  // namespace trebolix::test
