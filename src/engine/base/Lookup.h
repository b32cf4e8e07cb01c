#pragma once

namespace velmora::engine {

/// The value under `key`, or null.
template <class Map>
auto* findIn(Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace velmora::engine
