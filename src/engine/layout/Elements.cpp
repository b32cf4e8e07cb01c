/*
 * Turns one layout element into a node. makeElement reads the size and picks a maker from a table
 * by the element's name; the maker reads the attributes special to its kind, sharing helpers for
 * lettering, pictures, backgrounds and scrolling. The caller then applies the common attributes,
 * adds the children to the node that containerOf names, and calls arrangeChildren last. Makers
 * report nothing they leave unread: the caller's checkAllRead does that, so a new attribute has to
 * be taken here to be accepted.
 */
#include "engine/layout/Elements.h"

#include "engine/base/Numbers.h"
#include "engine/layout/Values.h"
#include "engine/render/Images.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Digits.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/PageView.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Stack.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

namespace velmora::engine {
namespace {

/// An element being read.
struct Reading {
    Attributes& attributes;
    // Parsed by makeElement before the maker runs. Empty means that no size was given, which
    // several makers treat differently from a size of zero.
    std::optional<Size> size;

    Attributes* operator->() const { return &attributes; }
    int integer(std::string_view name, int otherwise) const {
        const auto value = attributes.take(name);
        return value ? parseNumber<int>(*value) : otherwise;
    }
};

// One set of words serves both axes, so "left" and "top" are the same value, as are "right" and
// "bottom".
Align parseAlign(std::string_view text) {
    using enum Align;
    return parseChoice<Align>(text, {{"start", Start},
                                     {"left", Start},
                                     {"top", Start},
                                     {"center", Center},
                                     {"end", End},
                                     {"right", End},
                                     {"bottom", End}});
}

/// The layouts' way to write a line break is "\n".
std::string withLineBreaks(std::string_view text) {
    std::string result(text);
    // Erasing the backslash moves the n to its place, where the line break overwrites it: the four
    // characters a, \, n, b become three. The search can go on from the same position, as a line
    // break does not match.
    for (size_t at = 0; (at = result.find("\\n", at)) != result.npos;)
        result.erase(at, 1)[at] = '\n';
    return result;
}

// Can be called more than once with the same element, since reading an attribute does not use it
// up; a text field does so for its label and its placeholder.
void readLettering(Text& text, Reading in) {
    if (const auto font = in->take("font")) text.setFont(*font);
    // Without the attribute the text keeps its own size, though that too is clamped to 1 to 200.
    text.setFontSize(std::clamp(in->number("font-size", text.fontSize()), 1.f, 200.f));
    if (const auto color = in->take("color")) text.setColor(parseColor(*color));
    // "none" lets an element drop an outline that one of its styles sets.
    if (const auto outline = in->take("outline"); outline && *outline != "none") {
        const auto pieces = splitAt(*outline, ',');
        // "#000000,2" passes 2 along with the colour; "#000000" alone passes 1.
        text.setOutline(parseColor(pieces[0]), pieces.size() > 1 ? parseNumber<float>(pieces[1]) : 1);
    }
    text.setLineGap(in->number("line-gap", 0));
}

template <class T>
Owned<Node> makeText(Reading in) {
    auto text = make<T>();
    readLettering(*text, in);
    text->setBox(in.size.value_or(Size{}));
    text->setAlign(parseAlign(in->text("align", "left")));
    // A box for a single line centres it, and a taller one is filled from the top.
    const bool oneLine = in.size && in.size->height < 2 * text->fontSize() * LineHeight;
    text->setVerticalAlign(parseAlign(in->text("valign", oneLine ? "center" : "top")));
    text->setShrinkToFit(in->flag("shrink", false));
    text->setString(withLineBreaks(in->text("text")));
    return text;
}

// Returns the type it was given, so that a maker can go on to set what is special to its own
// widget.
template <class T>
Owned<T> withPictureAttributes(Owned<T> sprite, Reading in) {
    if (in.size) sprite->stretch(*in.size);
    sprite->setBlend(parseChoice<Blend>(in->text("blend", "normal"), {{"normal", Blend::Normal}, {"add", Blend::Add}}));
    // The values are bits: 1 flips along x, 2 along y, and "xy" is 3, which sets both.
    const int flip = parseChoice<int>(in->text("flip", "none"), {{"none", 0}, {"x", 1}, {"y", 2}, {"xy", 3}});
    sprite->setFlipped(flip & 1, flip & 2);
    sprite->setGray(in->flag("gray", false));
    sprite->setMask(in->text("mask"));
    return sprite;
}

Owned<Node> makeSprite(Reading in) {
    const auto image = in->take("image");
    return withPictureAttributes(image ? make<Sprite>(*image) : make<Sprite>(), in);
}

Owned<Node> makeNode(Reading in) {
    auto node = make<Node>();
    node->setSize(in.size.value_or(Size{}));
    return node;
}

Owned<Node> makeClip(Reading in) {
    auto node = makeNode(in);
    node->setClipping(
        parseChoice<Node::Clipping>(in->text("shape", "rectangle"),
                                    {{"rectangle", Node::Clipping::Rectangle}, {"circle", Node::Clipping::Circle}}));
    return node;
}

template <class T>
Owned<T> withBackground(Owned<T> panel, Reading in) {
    if (const auto color = in->take("color")) panel->setColor(parseColor(*color));
    panel->setImage(in->text("image"));
    // The default is what the panel does already, so a type that clips from the start goes on
    // clipping unless the layout says otherwise. Whatever clips ends up with a rectangle.
    const bool clips = in->flag("clip", panel->clipping() != Node::Clipping::None);
    panel->setClipping(clips ? Node::Clipping::Rectangle : Node::Clipping::None);
    return panel;
}

Owned<Node> makePanel(Reading in) {
    const auto image = in->take("image");
    // The size is the given one, else that of the image's frame, else zero. withBackground reads
    // "image" once more to set it.
    return withBackground(make<Panel>(in.size.value_or(image ? images().frame(*image).size : Size{})), in);
}

Owned<Node> makeDigits(Reading in) {
    return make<Digits>(std::string(in->require("frames")), in->text("text"), in->number("gap", 0));
}

Owned<Node> makeButton(Reading in) {
    auto button = make<Button>();
    if (in.size) button->stretch(*in.size);
    button->setImages(in->text("image"), in->text("pressed"), in->text("disabled"));
    button->setTitleOffset(parsePair(in->text("text-offset", "0")));
    // The lettering attributes on a button belong to its title.
    readLettering(button->title(), in);
    button->setTitleText(withLineBreaks(in->text("text")));
    return button;
}

Owned<Node> makeCheckBox(Reading in) {
    auto box = withPictureAttributes(make<CheckBox>(in->require("image"), in->require("mark")), in);
    box->setChecked(in->flag("checked", false));
    return box;
}

Owned<Node> makeSlider(Reading in) {
    auto slider =
        withPictureAttributes(make<Slider>(in->require("image"), in->require("fill"), in->require("thumb")), in);
    slider->setPercent(in.integer("percent", 0));
    return slider;
}

Owned<Node> makeProgressBar(Reading in) {
    using enum ProgressBar::Direction;
    // A bar without "percent" starts full at 100, while a slider starts at 0.
    auto bar = withPictureAttributes(make<ProgressBar>(in->require("image"), in->number("percent", 100)), in);
    bar->setDirection(parseChoice<ProgressBar::Direction>(
        in->text("direction", "right"),
        {{"right", Right}, {"left", Left}, {"up", Up}, {"down", Down}, {"radial", Radial}}));
    return bar;
}

Owned<Node> makeTextField(Reading in) {
    if (!in.size) throw Error("a text field needs a size");
    auto field = make<TextField>(*in.size);
    // Remembered because readLettering gives the placeholder the field's "color" as well. Without
    // a "placeholder-color" the original hint colour is put back, so a coloured text does not
    // colour its hint.
    const Color hint = field->placeholder().color();
    readLettering(field->label(), in);
    readLettering(field->placeholder(), in);
    const auto hintColor = in->take("placeholder-color");
    field->placeholder().setColor(hintColor ? parseColor(*hintColor) : hint);
    field->setPlaceholder(in->text("placeholder"));
    // Negative lengths become 0 before the cast; -1 would otherwise turn into a huge size_t.
    field->setMaxLength(size_t(std::max(0, in.integer("max-length", 0))));
    field->setPassword(in->flag("password", false));
    field->setAlign(parseAlign(in->text("align", "left")));
    field->setPadding(in->number("padding", 0));
    field->setString(in->text("text"));
    return field;
}

ScrollView::Direction directionOf(Reading in) {
    using enum ScrollView::Direction;
    return parseChoice<ScrollView::Direction>(in->text("direction", "vertical"),
                                              {{"vertical", Vertical}, {"horizontal", Horizontal}, {"both", Both}});
}

// Extra arguments follow the size into the constructor of T, which is how the direction, cell and
// columns get there.
template <class T, class... Args>
Owned<T> makeScrolling(Reading in, Args... arguments) {
    auto view = withBackground(make<T>(in.size.value_or(Size{}), arguments...), in);
    view->setBounce(in->flag("bounce", true));
    return view;
}

Owned<Node> makeScrollView(Reading in) {
    auto view = makeScrolling<ScrollView>(in, directionOf(in));
    // Shares in "inner" are of the view itself: with a view 200 wide, half is 100. Without it the
    // content starts with a size of zero.
    view->setContentSize(in->size("inner", view->size()).value_or(Size{}));
    return view;
}

Owned<Node> makeListView(Reading in) {
    auto list = makeScrolling<ListView>(in, directionOf(in));
    list->setGap(in->number("gap", 0));
    return list;
}

Owned<Node> makePageView(Reading in) {
    // Takes no direction, so an element that writes one is rejected by checkAllRead.
    return makeScrolling<PageView>(in);
}

Owned<Node> makeTableView(Reading in) {
    // Shares are of the table's own size; a missing "cell" gives a size of zero.
    const Size cell = in->size("cell", in.size.value_or(Size{})).value_or(Size{});
    auto table = makeScrolling<TableView>(in, directionOf(in), cell, in.integer("columns", 1));
    // Only "center" matters here; the other words leave the table uncentred.
    table->setCentred(parseAlign(in->text("align", "start")) == Align::Center);
    return table;
}

// The factory is a template argument, so that Row and Column each give a plain function pointer
// for the table of makers.
template <Stack::Shape (*shape)(float, Align)>
Owned<Node> makeLine(Reading in) {
    return make<Stack>(shape(in->number("gap", 0), parseAlign(in->text("align", "center"))));
}

Owned<Node> makeGrid(Reading in) {
    // The column count is held within 1 to 1000, so 0 becomes 1.
    return make<Stack>(Stack::grid(std::clamp(in.integer("columns", 1), 1, 1000), in->size("cell", {}).value_or(Size{}),
                                   parsePair(in->text("gap", "0"))));
}

void applyWidgetAttributes(Widget& widget, Attributes& in) {
    // Touch falls back on what the widget chose for itself, whereas the three flags below fall
    // back on true and overwrite its choice.
    widget.setTouchable(in.flag("touch", widget.touchable()));
    widget.setSwallowTouches(in.flag("swallow", true));
    widget.setEnabled(in.flag("enabled", true));
    widget.setBright(in.flag("bright", true));
    if (const auto margin = in.take("touch-margin")) widget.setTouchMargin(parseNumber<float>(*margin));
}

} // namespace

Owned<Node> makeElement(std::string_view element, Attributes& attributes, Size parentSize) {
    // Built at the first call. Names must match exactly, case included; Sprite and Image share a
    // maker.
    static const std::map<std::string_view, Owned<Node> (*)(Reading)> Makers = {
        {"Node", makeNode},
        {"Clip", makeClip},
        {"Sprite", makeSprite},
        {"Image", makeSprite},
        {"Panel", makePanel},
        {"Text", makeText<Text>},
        {"RichText", makeText<RichText>},
        {"Digits", makeDigits},
        {"Button", makeButton},
        {"CheckBox", makeCheckBox},
        {"Slider", makeSlider},
        {"ProgressBar", makeProgressBar},
        {"TextField", makeTextField},
        {"ScrollView", makeScrollView},
        {"ListView", makeListView},
        {"PageView", makePageView},
        {"TableView", makeTableView},
        {"Row", makeLine<Stack::row>},
        {"Column", makeLine<Stack::column>},
        {"Grid", makeGrid},
    };
    const auto maker = Makers.find(element);
    if (maker == Makers.end()) throw Error("unknown element <{}>", element);
    // The size is read here for whatever element it is, so a negative one is an error even where
    // the maker has no use for it.
    return maker->second({attributes, attributes.size("size", parentSize)});
}

// Apart from the name and the anchor, a missing attribute sets its default instead of keeping what
// the node had, so a maker's own choice of these would be overwritten.
void applyCommonAttributes(Node& node, Attributes& in, Size parentSize) {
    if (const auto name = in.take("name")) node.setName(std::string(*name));
    node.setTag(parseNumber<int>(in.text("tag", "0")));
    node.setZOrder(parseNumber<int>(in.text("z", "0")));
    node.setPosition(parsePoint(in.text("pos", "0,0"), parentSize));
    if (const auto anchor = in.take("anchor")) node.setAnchor(parseAnchor(*anchor));
    node.setScale(parsePair(in.text("scale", "1")));
    node.setRotation(in.number("rotation", 0));
    node.setVisible(in.flag("visible", true));
    // Clamped before the cast, which is undefined for a float out of range: 300 becomes 255 and -5
    // becomes 0.
    node.setOpacity(uint8_t(std::clamp(in.number("opacity", 255), 0.f, 255.f)));
    node.setTint(parseColor(in.text("tint", "#ffffff")));
    if (auto* widget = dynamic_cast<Widget*>(&node)) applyWidgetAttributes(*widget, in);
}

// Children of a scroll view belong to its content, which is what moves; other nodes hold their
// own.
Node& containerOf(Node& node) {
    auto* view = dynamic_cast<ScrollView*>(&node);
    return view ? view->content() : node;
}

// Must run after the children are added, since children that come later are not placed by this
// call. Other kinds of node are left as they are.
void arrangeChildren(Node& node) {
    if (auto* stack = dynamic_cast<Stack*>(&node)) stack->arrange();
    if (auto* list = dynamic_cast<ListView*>(&node)) list->arrange();
    if (auto* pages = dynamic_cast<PageView*>(&node)) pages->arrange();
}

} // namespace velmora::engine
