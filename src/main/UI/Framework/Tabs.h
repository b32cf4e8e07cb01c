#pragma once

#include "engine/widgets/Widget.h"

namespace velmora {

class View;

/// The captions of the shared tab styles, for a caption that lies beside its tab rather than on it.
struct TabCaptions {
    static constexpr engine::Color Chosen = engine::Color::rgb(0xf8de9a), Other = engine::Color::rgb(0x5a3a1c);
    static constexpr engine::Color of(bool chosen) { return chosen ? Chosen : Other; }
};

/// Buttons or check boxes of which one is chosen. Tabs count from 1.
///
///     Tabs _tabs{*this, "_tab", 3, [this](int tab) { showPage(tab); }};  // the nodes _tab1, _tab2 and _tab3
class Tabs {
public:
    using Handler = std::function<void(int tab)>;

    /// `chosen` runs when the player taps another tab than the present one.
    Tabs(const View& view, std::string_view prefix, int count, Handler chosen);
    Tabs(const View& view, std::initializer_list<std::string_view> names, Handler chosen);
    Tabs(const Tabs&) = delete;

    /// Chooses a tab and calls the handler, also when it is the present one.
    void select(int tab);
    /// Only shows a tab as the chosen one.
    void mark(int tab);
    /// 0 until one has been chosen.
    int selected() const { return _selected; }

    /// Asked when the player taps a tab. It refuses by returning false, and tells the player why.
    void setGate(std::function<bool(int tab)> mayChoose) { _mayChoose = std::move(mayChoose); }

    engine::Widget& operator[](int tab) const;

private:
    void add(engine::Widget& control);
    void tapped(int tab);

    std::vector<engine::Widget*> _controls;
    Handler _chosen;
    std::function<bool(int)> _mayChoose;
    int _selected = 0;
};

} // namespace velmora
