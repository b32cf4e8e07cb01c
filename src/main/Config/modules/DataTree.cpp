#include "main/Config/modules/DataTree.h"

#include <algorithm>

namespace velmora {
namespace {

/// More than the widest row has columns.
constexpr size_t LongestScan = 64;

} // namespace

size_t DataMap::positionOf(const DataKey& key) const {
    if (_index.empty()) return size_t(std::ranges::find(_entries, key, &Entry::key) - _entries.begin());
    const auto found = _index.find(key);
    return found == _index.end() ? size() : found->second;
}

const DataValue* DataMap::find(const DataKey& key) const {
    const size_t position = positionOf(key);
    return position < size() ? &_entries[position].value : nullptr;
}

DataMap* DataMap::findMap(const DataKey& key) const {
    const auto* map = std::get_if<DataMap*>(find(key));
    return map ? *map : nullptr;
}

bool DataMap::set(DataKey key, DataValue value) {
    if (const size_t position = positionOf(key); position < size()) {
        _entries[position].value = std::move(value);
        return false;
    }
    _entries.push_back({std::move(key), std::move(value)});
    if (size() > LongestScan)
        for (size_t position = _index.size(); position < size(); ++position)
            _index.emplace(_entries[position].key, position);
    return true;
}

} // namespace velmora
