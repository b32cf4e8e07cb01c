/*
 * Turns a timeline element into clips and tracks, and sets a track's value at a given frame on its
 * node. The checks are made once, while parsing: a track that gets through has at least one key,
 * frames in rising order and a target found in the layout. `Track::apply` relies on this and does
 * not check again. The caller holds the key index between calls, so one track can serve many
 * copies of a layout, each at its own place.
 */
#include "engine/layout/TimelineData.h"

#include "engine/base/Numbers.h"
#include "engine/files/XmlElement.h"
#include "engine/layout/Values.h"
#include "engine/render/Images.h"
#include "engine/render/Mix.h"
#include "engine/widgets/Sprite.h"

namespace velmora::engine {
namespace {

using Property = Track::Property;

// Keys store their frame as a float, which holds whole numbers of this size exactly.
constexpr int LastPossibleFrame = 1'000'000;

int parseFrame(std::string_view text) {
    const int frame = parseNumber<int>(text);
    if (frame < 0 || frame > LastPossibleFrame) throw Error("{} is not a frame", frame);
    return frame;
}

Track::Key parseKey(std::string_view text, Property property) {
    const size_t colon = text.find(':'), tilde = text.find('~');
    // A missing tilde is `npos`, the largest value, so it passes this test, while a tilde before
    // the colon fails it.
    if (colon == text.npos || tilde < colon) throw Error("'{}' should be frame:value", text);
    Track::Key key{.frame = float(parseFrame(text.substr(0, colon)))};
    if (tilde != text.npos) {
        const auto ease = Ease::named(text.substr(tilde + 1));
        if (!ease) throw Error("unknown easing in '{}'", text);
        key.ease = *ease;
    }
    // The easing is cut off first, which leaves the colon's position valid: "30:1,2~name" becomes
    // "30:1,2" and then "1,2".
    const auto value = text.substr(0, tilde).substr(colon + 1);
    switch (property) {
    case Property::Tint: key.tint = parseColor(value); break;
    case Property::Visible: key.value.x = parseFlag(value); break;
    case Property::Image: key.image = &images().frame(value); break;
    default: key.value = parsePair(value);
    }
    return key;
}

Track parseTrack(const XmlElement& element, Layout& layout) {
    using enum Track::Property;
    Track track{std::string(element.require("node")),
                parseChoice<Property>(element.require("property"), {{"pos", Position},
                                                                    {"scale", Scale},
                                                                    {"rotation", Rotation},
                                                                    {"opacity", Opacity},
                                                                    {"tint", Tint},
                                                                    {"visible", Visible},
                                                                    {"z", ZOrder},
                                                                    {"image", Image}})};
    Node* target = findTrackTarget(layout, track.node);
    if (!target) throw Error("no node '{}'", track.node);
    if (track.property == Image) target->as<Sprite>();

    for (const auto word : splitWords(element.text))
        track.keys.push_back(parseKey(word, track.property));
    // Two keys may share a frame, which makes a jump: with 0:0, 10:5 and 10:9 the value nears 5
    // and is 9 from frame 10 on.
    if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Track::Key::frame))
        throw Error("a track needs keys in rising order");
    return track;
}

Node* findOwn(Node& parent, std::string_view name) {
    for (const auto& child : parent.children()) {
        // The name is compared before the test for a layout, so the root of an included layout can
        // be found here, but not the nodes inside it.
        if (child->name() == name) return child.get();
        if (child->children().empty() || dynamic_cast<Layout*>(child.get())) continue;
        if (Node* found = findOwn(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

Node* findTrackTarget(Layout& layout, std::string_view name) {
    Node* own = findOwn(layout, name);
    return own ? own : layout.find(name);
}

TimelineData TimelineData::parse(const XmlElement& timeline, Layout& layout) {
    TimelineData data;
    for (const XmlElement& element : timeline.children) {
        element.located([&] {
            if (element.name == "Clip") {
                const Clip clip{parseFrame(element.require("from")), parseFrame(element.require("to"))};
                if (clip.endIndex < clip.startIndex) throw Error("the clip ends before it starts");
                data.clips.emplace(element.require("name"), clip);
                data.lastFrame = std::max(data.lastFrame, clip.endIndex);
            } else if (element.name == "Track") {
                data.tracks.push_back(parseTrack(element, layout));
                data.lastFrame = std::max(data.lastFrame, int(data.tracks.back().keys.back().frame));
            } else {
                throw Error("unknown element <{}>", element.name);
            }
        });
    }
    return data;
}

void Track::apply(Node& target, float frame, size_t& key) const {
    // The search goes on from the last key used, so steady playing takes few steps, and a jump
    // back walks down first. It ends at the last key that is not after `frame`, or at key 0 when
    // there is none.
    while (key > 0 && keys[key].frame > frame)
        --key;
    while (key + 1 < keys.size() && keys[key + 1].frame <= frame)
        ++key;
    const Key &from = keys[key], &to = keys[std::min(key + 1, keys.size() - 1)];
    // At the last key `to` is the same key as `from`, and the share of 0 avoids a division by
    // zero. Between keys at 10 and 30, frame 15 gives 5 / 20 = 0.25 before easing.
    const float share = to.frame > from.frame ? from.ease((frame - from.frame) / (to.frame - from.frame)) : 0;
    const Vec2 value = mix(from.value, to.value, share);

    switch (property) {
    case Property::Position: return target.setPosition(value);
    case Property::Scale: return target.setScale(value);
    case Property::Rotation: return target.setRotation(value.x);
    // Adding a half rounds to the nearest number, as the cast cuts off the fraction: 127.6 becomes
    // 128. The clamp comes before the cast, because converting a float outside the range of the
    // type is undefined.
    case Property::Opacity: return target.setOpacity(uint8_t(std::clamp(value.x + 0.5f, 0.f, 255.f)));
    case Property::Tint: return target.setTint(mix(from.tint, to.tint, share));
    // Visibility, z order and image are not mixed: each holds the value of `from` until the next
    // key is reached.
    case Property::Visible: return target.setVisible(from.value.x != 0);
    case Property::ZOrder: return target.setZOrder(int(from.value.x));
    case Property::Image: return static_cast<Sprite&>(target).setFrame(from.image);
    }
}

} // namespace velmora::engine
