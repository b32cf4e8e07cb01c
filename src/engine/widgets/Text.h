#pragma once

#include "engine/text/TextLayout.h"
#include "engine/widgets/Widget.h"

namespace velmora::engine {

/// Every text that a label, a title or a placeholder is given passes through this filter, which translates it.
void setTextFilter(std::function<std::string(std::string_view)> filter);

/// A UTF-8 label. It takes the size of its text, until `setBox` gives it a box to wrap in.
class Text : public Widget {
public:
    Text() = default;
    explicit Text(std::string_view text, float fontSize = 16, Color color = color::White);

    std::string_view kind() const override { return "Text"; }

    const std::string& string() const { return _string; }
    void setString(std::string_view text);
    /// Without the text filter, for what the player has typed.
    void setVerbatim(std::string text);
    /// Whether the text was set without the filter, and so is shown as it came.
    bool verbatim() const { return _verbatim; }

    void setFont(std::string_view name);
    float fontSize() const { return _format.fontSize; }
    void setFontSize(float size);
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    /// Counts characters from 0, and lasts until the next `setString`.
    void setLetterColor(size_t index, Color color);
    /// A width of 0 removes the outline.
    void setOutline(Color color, float width = 1);

    /// Wraps at the box's width. With a height of 0 the box grows with the text; an empty size removes the box.
    void setBox(Size box);
    void setAlign(Align horizontal);
    void setVerticalAlign(Align vertical) { _verticalAlign = vertical; }
    void setLineGap(float gap);
    /// Makes the letters smaller where they would not fit the box.
    void setShrinkToFit(bool shrink);

    /// The local rectangle that the letters take.
    Rect textBounds() const;
    bool overflows() const;
    const std::vector<Letter>& letters() const { return _letters; }

protected:
    Node* copy() const override { return new Text(*this); }
    void draw(const Pen& pen) override;

    static std::string filtered(std::string_view text);
    /// Adds to the text; `look` is the model of the new letters.
    void append(std::string_view text, const Letter& look);

private:
    void layOut();
    void drawLetters(const Pen& pen, bool outline) const;

    std::string _string;
    std::vector<Letter> _letters;
    TextFormat _format;
    Size _box;
    Size _block;
    Color _color;
    Color _outlineColor;
    float _outlineWidth = 0;
    Align _verticalAlign = Align::Start;
    bool _shrinks = false;
    bool _verbatim = false;
};

} // namespace velmora::engine
