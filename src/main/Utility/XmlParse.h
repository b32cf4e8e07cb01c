#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A reader for the simplest XML: no attributes, comments or entities, and no element inside another of its name. It
// throws for an element whose closing tag it cannot find.

namespace velmora {

/// What an element holds: a text, or children by name in the order of the document.
struct XmlContent {
    std::string text;
    std::map<std::string, std::vector<XmlContent>> children;
};

/// The top-level elements of a document. Of two with one name the later counts.
std::map<std::string, XmlContent> allXml2Table(std::string_view document);

XmlContent PartXml2Table(std::string_view fragment);

} // namespace velmora
