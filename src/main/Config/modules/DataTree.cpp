/*
 * Looks up and stores the entries of a map that keeps insertion order. A key is found by
 * arithmetic while the map is a list, by a scan while it is small and through the hash index after
 * that. `set` asks `positionOf` first, so no key is stored twice and an overwritten value keeps
 * its place.
 */
#include "main/Config/modules/DataTree.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

/// More than the widest row has columns.
constexpr size_t LongestScan = 64;

} // namespace

size_t DataMap::positionOf(const DataKey& key) const {
    if (isList()) {
        const double* position = std::get_if<double>(&key);
        const bool listed =
            position && *position >= 1 && *position <= double(size()) && *position == std::trunc(*position);
        return listed ? size_t(*position) - 1 : size();
    }
    if (_index.empty()) return size_t(std::ranges::find(_entries, key, &Entry::key) - _entries.begin());
    const auto found = _index.find(key);
    return found == _index.end() ? size() : found->second;
}

const DataValue* DataMap::find(const DataKey& key) const {
    const size_t position = positionOf(key);
    return position < size() ? &_entries[position].value : nullptr;
}

DataMap* DataMap::findMap(const DataKey& key) const {
    // `std::get_if` returns null for a null pointer too, so a missing key needs no check of its
    // own.
    const auto* map = std::get_if<DataMap*>(find(key));
    return map ? *map : nullptr;
}

bool DataMap::set(DataKey key, DataValue value) {
    if (const size_t position = positionOf(key); position < size()) {
        _entries[position].value = std::move(value);
        return false;
    }
    const double* number = std::get_if<double>(&key);
    // Must be worked out before the push, which moves the key away and changes the size.
    const bool listed = isList() && number && *number == double(size() + 1);
    _entries.push_back({std::move(key), std::move(value)});
    if (listed) {
        ++_listed;
        return true;
    }
    // Catches up on all entries not yet indexed: when a list of 100 gets a text key, 101 are added
    // at once, later just the new one.
    if (size() > LongestScan)
        for (size_t position = _index.size(); position < size(); ++position)
            _index.emplace(_entries[position].key, position);
    return true;
}

} // namespace velmora
