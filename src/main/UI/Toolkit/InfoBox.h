#pragma once

#include "engine/widgets/RichText.h"
#include "engine/widgets/Stack.h"
#include "main/UI/Framework/View.h"

namespace velmora {

/// The action button of an information box.
enum class InfoButton { Open, Sell, Compose, Equip, TakeOff };

/// A dark box of short lines that is as large as they need. Add the lines, then place it.
class InfoBox : public View {
public:
    static constexpr engine::Color Caption = engine::Color::rgb(0xe2cda0), Highlight = engine::Color::rgb(0xffd87b);

    InfoBox() : View("InfoBox.csb") {}

    engine::RichText& addLine(std::string_view text = {}, std::optional<engine::Color> color = {});
    /// A caption and its value.
    void addRow(std::string_view caption, std::string_view value, std::optional<engine::Color> color = {});
    void addRow(std::string_view caption, int value) { addRow(caption, std::to_string(value)); }
    void addButton(InfoButton kind, engine::Callback tapped);

    /// Puts the point `anchor` of the box at `point` of the window, or as near as keeps the box in view.
    void place(engine::Vec2 point, engine::Vec2 anchor);

private:
    engine::Stack& _lines = bind<engine::Stack>("_lines");
    engine::Widget& _button = bind<engine::Widget>("_infoButton");
};

} // namespace velmora
