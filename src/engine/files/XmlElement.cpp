/*
 * Parses XML with pugixml and copies the result into a tree of elements that own their strings, so
 * nothing refers to the pugixml document afterwards. One converter turns byte offsets into line
 * numbers for both syntax errors and elements.
 */
#include "engine/files/XmlElement.h"

#include <pugixml.hpp>

namespace velmora::engine {
namespace {

constexpr int DeepestNesting = 64;

class Converter {
public:
    Converter(std::string_view file, std::string_view xml) : _file(file), _xml(xml) {}

    /// Offsets must be asked for in rising order.
    std::string placeOf(ptrdiff_t offset) {
        // Newlines are counted only from where the last call stopped, so a whole file is scanned
        // once. The clamp keeps a negative or earlier offset from moving backwards; it yields the
        // current line.
        const size_t end = std::clamp<size_t>(size_t(std::max<ptrdiff_t>(offset, 0)), _counted, _xml.size());
        _line += std::count(_xml.begin() + _counted, _xml.begin() + end, '\n');
        _counted = end;
        return fmt::format("{}:{}", _file, _line);
    }

    XmlElement convert(pugi::xml_node node, int depth) {
        // The place is taken before the children are visited, which gives the rising offsets that
        // placeOf() needs.
        XmlElement element{.name = node.name(), .text = node.text().get(), .place = placeOf(node.offset_debug())};
        // The root has depth 0, so depth 64 still passes and 65 throws, which bounds the
        // recursion.
        if (depth > DeepestNesting) throw LocatedError("{}: nested too deeply", element.place);
        for (const auto attribute : node.attributes())
            element.attributes.emplace_back(attribute.name(), attribute.value());
        for (const auto child : node.children())
            if (child.type() == pugi::node_element) element.children.push_back(convert(child, depth + 1));
        return element;
    }

private:
    std::string_view _file;
    std::string_view _xml;
    size_t _counted = 0;
    ptrdiff_t _line = 1;
};

} // namespace

XmlElement XmlElement::parse(std::string_view file, std::string_view xml) {
    pugi::xml_document document;
    Converter converter(file, xml);
    // load_buffer parses its own copy, so `xml` stays intact for counting lines.
    const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw LocatedError("{}: {}", converter.placeOf(result.offset), result.description());
    return converter.convert(document.document_element(), 0);
}

std::optional<std::string_view> XmlElement::find(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute) return value;
    return std::nullopt;
}

std::string_view XmlElement::require(std::string_view attribute) const {
    // An attribute that is present but empty passes.
    if (const auto value = find(attribute)) return *value;
    throw LocatedError("{}: <{}> needs '{}'", place, name, attribute);
}

} // namespace velmora::engine
