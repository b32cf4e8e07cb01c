#pragma once

#include "engine/base/StringMap.h"
#include "engine/files/XmlElement.h"
#include "engine/layout/Layout.h"

namespace velmora::engine {

class Attributes;

/// Turns the elements of a layout file into nodes, resolving its styles, parameters, repeats and includes.
class Builder {
public:
    Owned<Layout> build(std::string_view file, const XmlElement& root);

private:
    using Styles = StringMap<const XmlElement*>;

    /// What the elements of one use of a file are read with.
    struct Context {
        Styles styles;
        StringMap<std::string> parameters;
        const XmlElement* include = nullptr; ///< the element that brought this file in
        const Context* outer = nullptr;      ///< the context of that element
        int depth = 0;
    };

    const XmlElement& document(std::string_view file);
    const Styles& sharedStyles();
    void readStyles(const XmlElement& parent, Styles& styles, int depth);
    void addStyles(std::string_view names, const Context& context, Attributes& attributes, int depth);
    void addAttributes(const XmlElement& element, const Context& context, Attributes& attributes);

    Owned<Layout> buildFile(std::string_view file, const XmlElement& root, Context context, Size parentSize);
    void buildChildren(const XmlElement& element, const Context& context, Node& parent);
    void buildChild(const XmlElement& element, const Context& context, Node& parent);
    void buildRepeat(const XmlElement& element, const Context& context, Node& parent);

    StringMap<XmlElement> _documents;
    std::optional<Styles> _sharedStyles;
    size_t _elementsBuilt = 0;
};

} // namespace velmora::engine
