/*
 * Reads XML by peeling elements off the front of a view and recursing into what each one holds.
 * `takeElement` shortens the view it is given, so the loops end once no tag is left. The views
 * point into the caller's text, while names and texts in the result are copies.
 */
#include "main/Utility/XmlParse.h"

#include "engine/base/Guard.h"

#include <optional>

namespace velmora {
namespace {

constexpr auto NotFound = std::string_view::npos;

struct Element {
    std::string name;
    std::string_view inside;
};

/// Takes the next element, and whatever stands before it, off the front of `text`.
std::optional<Element> takeElement(std::string_view& text) {
    // Without a '<', `open` is npos and the search for '>' fails too, so one test covers both.
    const auto open = text.find('<');
    const auto close = text.find('>', open);
    if (close == NotFound) return std::nullopt;

    const std::string name(text.substr(open + 1, close - open - 1));
    const auto closingTag = "</" + name + ">";
    const auto end = text.find(closingTag, close);
    if (end == NotFound) throw engine::Error("the element <{}> is not closed", name);

    const Element element{name, text.substr(close + 1, end - close - 1)};
    text.remove_prefix(end + closingTag.size());
    return element;
}

} // namespace

std::map<std::string, XmlContent> allXml2Table(std::string_view document) {
    constexpr std::string_view DeclarationEnd = "?>";
    if (const auto end = document.find(DeclarationEnd); end != NotFound)
        document.remove_prefix(end + DeclarationEnd.size());

    std::map<std::string, XmlContent> elements;
    while (const auto element = takeElement(document))
        elements[element->name] = PartXml2Table(element->inside);
    return elements;
}

XmlContent PartXml2Table(std::string_view fragment) {
    XmlContent content;
    while (const auto element = takeElement(fragment))
        content.children[element->name].push_back(PartXml2Table(element->inside));
    // With no child found, `takeElement` has left `fragment` whole, white space included. Beside
    // children, loose text is dropped.
    if (content.children.empty()) content.text = fragment;
    return content;
}

} // namespace velmora
