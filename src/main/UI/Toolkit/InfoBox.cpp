/*
 * Sizes a box of text lines to its content and keeps it inside the window. Lines gather in a stack
 * through addLine, on which addRow builds, and addButton reveals the button. place measures all of
 * this and so comes last: what is added after it is not counted in the size.
 */
#include "main/UI/Toolkit/InfoBox.h"

#include "engine/Engine.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/UITipConst.h"
#include "main/UI/Framework/Labels.h"

namespace velmora {

using namespace engine;

namespace {

constexpr float Padding = 20, WidestLine = 280, ButtonRoom = 54, WindowMargin = 6;

std::string titleOf(InfoButton kind) {
    switch (kind) {
    case InfoButton::Open: return "打开";
    case InfoButton::Sell: return "卖出";
    case InfoButton::Compose: return "合成";
    case InfoButton::Equip: return tables().GetTipDataManager(UI_BUTTON_NAME_4);
    case InfoButton::TakeOff: return tables().GetTipDataManager(UI_BUTTON_NAME_5);
    }
    return {};
}

} // namespace

// Hands back the line, so that a caller can chain further pieces in other colours, as addRow does.
RichText& InfoBox::addLine(std::string_view text, std::optional<Color> color) {
    auto& line = _lines.add<RichText>();
    line.setColor(BASE_FONT_INCOLOR);
    return line.addText(text, color);
}

void InfoBox::addRow(std::string_view caption, std::string_view value, std::optional<Color> color) {
    addLine(caption, Caption).addText("：", Caption).addText(value, color);
}

void InfoBox::addButton(InfoButton kind, Callback tapped) {
    _button.setVisible(true);
    setText(_button.name(), titleOf(kind));
    onTap(_button, std::move(tapped));
}

void InfoBox::place(Vec2 point, Vec2 anchor) {
    // Long lines wrap before arrange, which needs their final heights.
    for (const auto& line : _lines.children())
        if (line->size().width > WidestLine) line->as<Text>().setBox({WidestLine, 0});
    _lines.arrange();
    // Lines of 200 by 100 give a box of 240 by 140, or of 240 by 194 with the button.
    const float foot = Padding + (_button.visible() ? ButtonRoom : 0);
    const Size box{_lines.size().width + 2 * Padding, _lines.size().height + Padding + foot};
    setSize(box);
    bind("_infoGround").setSize(box);
    placeCorner(_lines, {Padding, foot});
    _button.setX(box.width / 2);

    const Size window = director().visibleSize();
    // With a room of 640 the start stays within 6 and 634. As max comes last, a box larger than
    // the window keeps its left and bottom margins.
    const auto within = [](float start, float room) {
        return std::max(std::min(start, room - WindowMargin), WindowMargin);
    };
    setPosition({within(point.x - anchor.x * box.width, window.width - box.width),
                 within(point.y - anchor.y * box.height, window.height - box.height)});
}

} // namespace velmora
