// A strict reader of the XML that an SVG page is: the declaration, comments,
// elements with quoted attributes, text with the five named entities and
// numeric character references. It checks that the document is well formed
// (one root, every tag closed in order, no attribute twice) and returns the
// elements in document order.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quarn::test {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;  // values with entities resolved
    std::string text;                               // direct text, entities resolved
};

// The elements of `document`; false and `error` when it is not well formed.
bool Read_Xml(const std::string& document, std::vector<XmlElement>& elements, std::string& error);

} // namespace quarn::test
