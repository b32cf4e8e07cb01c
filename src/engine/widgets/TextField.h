#pragma once

#include "engine/input/Key.h"
#include "engine/widgets/Text.h"

namespace velmora::engine {

/// One line of text that the player edits. A touch gives it the focus; Enter, Back or a touch elsewhere takes it away.
class TextField : public Widget, public Typable {
public:
    explicit TextField(Size size);

    std::string_view kind() const override { return "TextField"; }

    std::string string() const;
    /// Does not call the handler.
    void setString(std::string_view text);
    void setPlaceholder(std::string_view text) { placeholder().setString(text); }
    /// In characters; 0 sets no limit.
    void setMaxLength(size_t length) { _maxLength = length; }
    /// The letters that typing may add, besides being no control; any by default. Others are left out.
    void setAccepted(std::function<bool(char32_t)> accepted) { _accepted = std::move(accepted); }
    void setPassword(bool masked);
    void setAlign(Align align);
    /// Room kept clear at either end, inside the frame that the field fills and that takes its touches.
    void setPadding(float padding);
    /// The text is cut off inside the padding.
    Rect clipArea() const override { return localBounds().grown(-_padding, 0); }

    /// The two labels inside, for their font, size and colour.
    Text& label() const { return static_cast<Text&>(*children()[0]); }
    Text& placeholder() const { return static_cast<Text&>(*children()[1]); }

    TextField& field() override { return *this; }
    bool focused() const { return _focused; }
    void onChanged(Callback handler) { _changed = std::move(handler); }
    void onFocusChanged(std::function<void(bool focused)> handler) { _focusChanged = std::move(handler); }
    /// Enter was pressed.
    void onSubmit(Callback handler) { _submitted = std::move(handler); }

protected:
    Node* copy() const override { return new TextField(*this); }
    void draw(const Pen& pen) override;
    void resized() override { refresh(); }
    void touched(const Touch& touch) override;

private:
    void setFocused(bool focused) override;
    void insert(std::string_view text) override;
    void compose(std::string_view text) override;
    void press(Key key) override;
    void erase(size_t index);
    void refresh();
    float offsetOf(size_t letter) const;

    std::u32string _content;
    std::u32string _composing;
    size_t _caret = 0;
    size_t _maxLength = 0;
    std::function<bool(char32_t)> _accepted;
    Handler<> _changed;
    Handler<> _submitted;
    Handler<bool> _focusChanged;
    Align _align = Align::Start;
    float _padding = 0;
    bool _masked = false;
    bool _focused = false;
};

} // namespace velmora::engine
