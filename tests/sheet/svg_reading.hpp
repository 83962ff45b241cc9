// The elements of an SVG document as the sheet writes it (one element per tag, no
// comments, CDATA or character references), for tests that check what the document
// draws rather than how the layout computes it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace trebolix::test {

struct SvgElement {
  std::string name;
  // Its own attributes over those of the groups around it, as SVG inherits them.
  std::map<std::string, std::string> attributes;
  std::string text;  // the characters directly inside it

  [[nodiscard]] std::string attribute(const std::string& key) const;  // "" when absent
  [[nodiscard]] double number(const std::string& key) const;          // throws when absent
};

// Every element but the groups, in document order. Throws when the tags do not nest.
std::vector<SvgElement> svgElements(const std::string& svg);

// The elements named `name` whose class is `elementClass` (any class when empty).
std::vector<SvgElement> elementsOf(const std::vector<SvgElement>& elements, const std::string& name,
                                   const std::string& elementClass = "");

}  // namespace trebolix::test
