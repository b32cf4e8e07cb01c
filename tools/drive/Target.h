#pragma once

#include "main/UI/Navigation/UIType.h"
#include "tools/drive/Survey.h"

namespace velmora::drive {

/// What a command acts on: a path of node names and quoted texts (`_list/_button[2]`, `"确定"`), an open screen
/// (`@UIType_MaincityUI`), or a point (`480,270`).
class Target {
public:
    /// Throws when the text is none of these.
    explicit Target(std::string_view text);

    const std::string& text() const { return _text; }
    /// Throws for a point, which is only there to be touched.
    bool shows() const;
    /// The same, among the sightings of a survey taken since the last change.
    bool shows(const std::vector<Sighting>& seen) const;
    /// Where to touch it; absent while it is hidden or covered, or while the middle of what shows of it in the window
    /// is none of what it draws, as a picture whose clear room alone reaches in past the window's edge. Of several
    /// matches, the topmost.
    std::optional<engine::Vec2> touchPoint() const;
    /// What the topmost uncovered match draws, where the point it would be touched at is none of it: beyond the
    /// window's edge, or beside that point. Absent where it can be touched, or does not show uncovered.
    std::optional<engine::Rect> drawnAside() const;
    /// The whole rectangle of each match, also where a scroll area or the window's edge cuts it off; of a match of no
    /// size of its own, what the pictures under it cover.
    std::vector<engine::Rect> wholeAreas() const;
    /// The same, but a picture whose frame keeps clear room round its ink, as a city's walls stand on a taller square,
    /// weighs what it draws.
    std::vector<engine::Rect> inkedAreas() const;
    /// Each match as it shows, covered or not.
    std::vector<Sighting> sightings() const;

private:
    struct Segment {
        std::string word;
        bool quoted = false;
        size_t index = 0; ///< counted from 1; 0 for any
    };

    std::vector<Sighting> matches(const std::vector<Sighting>& all, bool uncoveredOnly) const;
    std::vector<engine::Rect> areasOf(bool inked) const;
    /// The topmost uncovered match, with whether the middle of what shows of it lies on what it draws.
    std::optional<std::pair<Sighting, bool>> aim() const;

    std::string _text;
    std::vector<Segment> _path;
    std::optional<UIType> _screen;
    std::optional<engine::Vec2> _point;
};

} // namespace velmora::drive
