#pragma once

#include "engine/widgets/ScrollView.h"

namespace velmora::engine {

/// Pages as wide as the view, side by side; a drag always comes to rest on one of them.
class PageView : public ScrollView {
public:
    explicit PageView(Size size = {}) : ScrollView(size, Direction::Horizontal) {}

    std::string_view kind() const override { return "PageView"; }

    template <class T>
    T& addPage(Owned<T> page) {
        T& added = content().addChild(std::move(page));
        arrange();
        return added;
    }
    size_t pageCount() const { return content().children().size(); }
    Node& page(size_t index) const;

    void turnToPage(size_t index);
    /// The page at rest, or the one a turn is heading for.
    size_t currentPage() const { return _current; }
    void onPageChanged(std::function<void(size_t index)> handler) { _pageChanged = std::move(handler); }

    /// Puts the pages in their places.
    void arrange();

protected:
    Node* copy() const override { return new PageView(*this); }
    /// The pages stay as wide as the view, and the one at rest fills it.
    void resized() override;
    void dragEnded() override;
    void turnWheel(float notches) override;

private:
    void showPage(size_t index, float seconds);

    size_t _current = 0;
    Handler<size_t> _pageChanged;
};

} // namespace velmora::engine
