#pragma once

#include "engine/widgets/ScrollView.h"

namespace velmora::engine {

/// A scroll view that lines its items up from the top or from the left, and centres them across. Items may differ in
/// size, and hidden ones take no room. For long lists of equal cells, use `TableView`.
class ListView : public ScrollView {
public:
    explicit ListView(Size size = {}, Direction direction = Direction::Vertical) : ScrollView(size, direction) {}

    std::string_view kind() const override { return "ListView"; }

    template <class T>
    T& addItem(Owned<T> item) {
        return insertItem(itemCount(), std::move(item));
    }
    template <class T>
    T& insertItem(size_t index, Owned<T> item) {
        T& added = content().addChild(std::move(item));
        added.setSiblingIndex(index);
        arrange();
        return added;
    }
    void removeItem(size_t index);
    void clearItems();
    size_t itemCount() const { return content().children().size(); }
    Node& item(size_t index) const;

    void setGap(float gap);
    float gap() const { return _gap; }
    /// Call it after changing an item's size or visibility.
    void arrange();

protected:
    Node* copy() const override { return new ListView(*this); }

private:
    float _gap = 0;
};

} // namespace velmora::engine
