#pragma once

#include "engine/layout/Layout.h"
#include "engine/render/SpriteFrame.h"

#include <map>

namespace velmora::engine {

struct XmlElement;

/// The keys of one property of one node.
struct Track {
    enum class Property { Position, Scale, Rotation, Opacity, Tint, Visible, ZOrder, Image };

    struct Key {
        float frame = 0;
        Ease ease;  ///< towards the next key
        Vec2 value; ///< a single number is in x
        Color tint;
        const SpriteFrame* image = nullptr;
    };

    std::string node;
    Property property;
    std::vector<Key> keys;

    /// `key` is where the search for the frame's key starts, and where it ended.
    void apply(Node& target, float frame, size_t& key) const;
};

/// What all copies of a layout share of its timeline.
struct TimelineData {
    std::map<std::string, Clip, std::less<>> clips;
    std::vector<Track> tracks;
    int lastFrame = 0;

    /// Also checks each track against the nodes of the layout.
    static TimelineData parse(const XmlElement& timeline, Layout& layout);
};

/// A node of the layout's own file wins over one of the same name in a layout that it includes.
Node* findTrackTarget(Layout& layout, std::string_view name);

} // namespace velmora::engine
