/*
 * Builds a node tree by walking XML elements recursively: buildFile handles the root of a layout,
 * buildChild an element below it, and an include leads back to buildFile. Each use of a file has
 * its own Context, linked to the context of the include that brought it in. An ordinary element
 * gets the attributes of its styles first and then its own, which replace them; one of its own
 * that nobody reads is an error. Parsed files and shared styles stay cached from one build to the
 * next.
 */
#include "engine/layout/Builder.h"

#include "engine/base/Numbers.h"
#include "engine/files/Files.h"
#include "engine/layout/Elements.h"
#include "engine/layout/TimelineData.h"
#include "engine/layout/Values.h"

namespace velmora::engine {
namespace {

constexpr std::string_view SharedStyles = "csb/styles.xml";
/// Files and styles that use themselves, and runaway repeats, end here.
constexpr int DeepestUse = 12;
// Counted over one whole build with its included files; Repeat, Slot and Include elements count
// too.
constexpr size_t MostElements = 50'000;

bool isDeclaration(const XmlElement& element) {
    return element.name == "Style" || element.name == "Import" || element.name == "Param" || element.name == "Timeline";
}

// Searches the whole tree below, since a slot at any depth keeps the include's children from being
// appended to the root.
bool hasSlot(const XmlElement& element) {
    return element.name == "Slot" || std::ranges::any_of(element.children, hasSlot);
}

// Replaces {name} by the parameter's value. An unknown name keeps its braces, and an unclosed
// brace ends the search. With a = 1, "{a}-{b}" gives "1-{b}". Inserted values are not scanned
// again.
std::string substituted(std::string_view text, const StringMap<std::string>& parameters) {
    std::string result;
    for (size_t open; (open = text.find('{')) != text.npos;) {
        const size_t close = text.find('}', open);
        if (close == text.npos) break;
        const auto parameter = parameters.find(text.substr(open + 1, close - open - 1));
        result += text.substr(0, open);
        result += parameter != parameters.end() ? parameter->second : text.substr(open, close - open + 1);
        text.remove_prefix(close + 1);
    }
    return result += text;
}

} // namespace

Owned<Layout> Builder::build(std::string_view file, const XmlElement& root) {
    _elementsBuilt = 0;
    return root.located([&] { return buildFile(file, root, {}, {}); });
}

const XmlElement& Builder::document(std::string_view file) {
    if (const auto known = _documents.find(file); known != _documents.end()) return known->second;
    // Style maps hold pointers to elements of these documents, so an entry must outlive the maps
    // that refer to it.
    return _documents.emplace(file, XmlElement::parse(file, files().read(file))).first->second;
}

const Builder::Styles& Builder::sharedStyles() {
    if (!_sharedStyles) {
        Styles styles;
        if (files().exists(SharedStyles)) readStyles(document(SharedStyles), styles, 0);
        // Stored only after reading has succeeded, so a failure leaves the cache unset and the
        // next call tries again.
        _sharedStyles = std::move(styles);
    }
    return *_sharedStyles;
}

void Builder::readStyles(const XmlElement& parent, Styles& styles, int depth) {
    if (depth > DeepestUse) throw Error("the styles import themselves");
    for (const XmlElement& element : parent.children) {
        // A later definition of a name wins, and an import takes effect at the place where it
        // stands.
        if (element.name == "Style") styles[std::string(element.require("name"))] = &element;
        if (element.name == "Import")
            element.located([&] { readStyles(document(element.require("file")), styles, depth + 1); });
    }
}

void Builder::addStyles(std::string_view names, const Context& context, Attributes& attributes, int depth) {
    if (depth > DeepestUse) throw Error("the style '{}' uses itself", names);
    for (const auto name : splitWords(names)) {
        // The file's own style hides a shared one of the same name, even where a shared style
        // names it as its base.
        const Styles& styles = context.styles.contains(name) ? context.styles : sharedStyles();
        const auto style = styles.find(name);
        if (style == styles.end()) throw Error("unknown style '{}'", name);
        // The base goes first so that this style's own attributes replace its values. In a list of
        // names, the last one wins for the same reason.
        addStyles(style->second->find("style").value_or(""), context, attributes, depth + 1);
        for (const auto& [key, value] : style->second->attributes)
            if (key != "name" && key != "style") attributes.set(key, substituted(value, context.parameters), true);
    }
}

void Builder::addAttributes(const XmlElement& element, const Context& context, Attributes& attributes) {
    addStyles(substituted(element.find("style").value_or(""), context.parameters), context, attributes, 0);
    for (const auto& [key, value] : element.attributes)
        if (key != "style") attributes.set(key, substituted(value, context.parameters), false);
}

Owned<Layout> Builder::buildFile(std::string_view file, const XmlElement& root, Context context, Size parentSize) {
    if (root.name != "Layout") throw Error("{} is not a layout", file);
    if (context.depth > DeepestUse) throw Error("{} includes itself", file);
    readStyles(root, context.styles, 0);

    // The include's attributes are used twice: here as arguments for the parameters, and below as
    // settings for the root.
    Attributes given;
    if (context.include) addAttributes(*context.include, *context.outer, given);
    for (const XmlElement& element : root.children)
        if (element.name == "Param")
            context.parameters.emplace(element.require("name"),
                                       given.text(element.require("name"), element.find("default").value_or("")));

    // What the include says about the root wins over what the file says.
    Attributes attributes;
    addAttributes(root, context, attributes);
    if (context.include) addAttributes(*context.include, *context.outer, attributes);
    // Arguments are ticked off here, or checkAllRead would report them as unknown attributes of
    // the root.
    for (const auto& [name, value] : context.parameters)
        attributes.take(name);
    attributes.take("file");

    auto layout = make<Layout>(std::string(file));
    // The size must be set before the children are built, as their shares are taken of it.
    layout->setSize(attributes.size("size", parentSize).value_or(Size{}));
    applyCommonAttributes(*layout, attributes, parentSize);
    const auto clip = attributes.take("play");
    attributes.checkAllRead();

    buildChildren(root, context, *layout);
    // Without a slot, the include's children follow the file's own, directly under the root.
    if (context.include && !hasSlot(root)) buildChildren(*context.include, *context.outer, *layout);
    // Timelines come after the children because setTimeline looks up the nodes that its tracks
    // move; play comes last because it needs the clips.
    for (const XmlElement& element : root.children)
        if (element.name == "Timeline")
            layout->setTimeline(std::make_shared<TimelineData>(TimelineData::parse(element, *layout)));
    if (clip) layout->play(*clip == "*" ? layout->wholeTimeline() : layout->clip(*clip), true);
    return layout;
}

void Builder::buildChildren(const XmlElement& element, const Context& context, Node& parent) {
    for (const XmlElement& child : element.children)
        if (element.name != "Layout" || !isDeclaration(child))
            child.located([&] { buildChild(child, context, parent); });
}

void Builder::buildChild(const XmlElement& element, const Context& context, Node& parent) {
    if (++_elementsBuilt > MostElements) throw Error("the layout is too large");
    if (element.name == "Repeat") return buildRepeat(element, context, parent);
    if (element.name == "Slot") {
        // Built with the outer context, so these children see the includer's styles and parameters
        // and not this file's. A file built on its own leaves its slots empty.
        if (context.include) buildChildren(*context.include, *context.outer, parent);
        return;
    }
    if (element.name == "Include") {
        const std::string file = substituted(element.require("file"), context.parameters);
        // The included file starts without the includer's styles and parameters; values reach it
        // through the attributes of the include. The pointer to context holds because buildFile
        // finishes within this call.
        const Context inner{.include = &element, .outer = &context, .depth = context.depth + 1};
        parent.addChild(buildFile(file, document(file), inner, parent.size()));
        return;
    }

    Attributes attributes;
    addAttributes(element, context, attributes);
    Node& node = parent.addChild(makeElement(element.name, attributes, parent.size()));
    applyCommonAttributes(node, attributes, parent.size());
    attributes.checkAllRead();
    buildChildren(element, context, containerOf(node));
    arrangeChildren(node);
}

void Builder::buildRepeat(const XmlElement& element, const Context& context, Node& parent) {
    const auto number = [&](std::string_view text) {
        // Sixteen bits keep first + count within an int.
        return parseNumber<int16_t>(substituted(text, context.parameters));
    };
    const int first = number(element.find("from").value_or("1"));
    // A copy, so that an inner repeat hides the i of an outer one without changing it.
    Context round = context;
    // With from 3 and count 2 the children are built for i = 3 and i = 4. A count of zero or less
    // builds nothing.
    for (int i = first, end = first + number(element.require("count")); i < end; ++i) {
        round.parameters["i"] = std::to_string(i);
        buildChildren(element, round, parent);
    }
}

} // namespace velmora::engine
