/*
 * Builds labels whose colours follow marks in the text, and labels that begin with a badge. Marked
 * texts are translated first and then cut at their marks, each piece being added with its own
 * colour. The marks therefore have to be present in the translation too.
 */
#include "main/UI/Framework/RichTexts.h"

#include "app/config/Edition.h"
#include "engine/render/Images.h"

namespace velmora {

using namespace engine;

void addMarkedText(RichText& label, std::string_view text) {
    // The text map knows whole texts, marks and all.
    const std::string translated = _T(text);
    bool marked = false;
    // "ab@cd@" gives "ab" plain, "cd" red and a last empty piece. A mark without a partner leaves
    // the rest of the text red.
    for (size_t start = 0; start <= translated.size(); marked = !marked) {
        const size_t end = std::min(translated.find('@', start), translated.size());
        label.addText(translated.substr(start, end - start), marked ? std::optional(color::Red) : std::nullopt);
        start = end + 1;
    }
}

Owned<RichText> createMarkedText(std::string_view text, Size box, float fontSize) {
    constexpr int ZOrder = 10;
    auto label = make<RichText>();
    label->setFontSize(fontSize);
    label->setBox(box);
    label->setPosition(box.center());
    label->setZOrder(ZOrder);
    addMarkedText(*label, text);
    return label;
}

Owned<RichText> createColorLabel(std::string_view text, Vec2 position, float fontSize,
                                 const std::vector<Color>& colors) {
    constexpr float Width = 270;
    constexpr Color Green{0, 255, 0};
    auto label = make<RichText>();
    label->setFontSize(fontSize);
    label->setBox({Width, 0});
    label->setAnchor({0, 0});
    label->setPosition(position);

    const std::string translated = _T(text);
    size_t marks = 0;
    Color next = color::Red;
    // With one colour given, "a<b>c<d" adds "a" in red, "b" in that colour, "c" in red and "d" in
    // green.
    for (size_t start = 0; start < translated.size();) {
        const size_t end = std::min(translated.find_first_of("<>", start), translated.size());
        label->addText(translated.substr(start, end - start), next);
        next = color::Red;
        // After the last piece `end` equals the size, where a `std::string` yields a null
        // character, so no mark is seen.
        if (translated[end] == '<') next = marks < colors.size() ? colors[marks++] : Green;
        start = end + 1;
    }
    return label;
}

void addVipBadge(RichText& label, int vip) {
    // A level from the wire that has no badge (beyond the top one) shows none rather than a missing picture.
    const std::string badge = fmt::format("meishu/ui/guozhanditu/UI_vip_{}.png", vip);
    if (!engine::images().exists(badge)) return;
    label.addImage(badge, label.fontSize() * LineHeight);
}

Owned<RichText> createRichText(std::string_view name, int vip, float fontSize, Color color) {
    auto label = make<RichText>();
    // Must come before the badge, whose size is computed from the label's font size.
    label->setFontSize(fontSize);
    addVipBadge(*label, vip);
    label->addVerbatim(name, color);
    return label;
}

} // namespace velmora
