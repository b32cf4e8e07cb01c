#pragma once

#include "engine/services/KeyValueStore.h"

namespace velmora {

/// The key of a local setting, with the one kind of value that it holds: bool, int, float, double or std::string.
template <class Value>
struct Setting {
    std::string_view key;
};

/// The value survives a restart.
template <class Value>
void SaveDate(Setting<Value> setting, const std::type_identity_t<Value>& value) {
    auto& store = engine::store();
    if constexpr (std::is_same_v<Value, bool>)
        store.setBool(setting.key, value);
    else if constexpr (std::is_same_v<Value, int>)
        store.setInt(setting.key, value);
    else if constexpr (std::is_same_v<Value, float>)
        store.setFloat(setting.key, value);
    else if constexpr (std::is_same_v<Value, double>)
        store.setDouble(setting.key, value);
    else
        store.setString(setting.key, value);
}

/// `unsaved` stands in for a setting that was never written.
template <class Value>
Value GetDate(Setting<Value> setting, std::type_identity_t<Value> unsaved = {}) {
    const auto& store = engine::store();
    if (!store.contains(setting.key)) return unsaved;
    if constexpr (std::is_same_v<Value, bool>)
        return store.getBool(setting.key);
    else if constexpr (std::is_same_v<Value, int>)
        return store.getInt(setting.key);
    else if constexpr (std::is_same_v<Value, float>)
        return store.getFloat(setting.key);
    else if constexpr (std::is_same_v<Value, double>)
        return store.getDouble(setting.key);
    else
        return store.getString(setting.key);
}

} // namespace velmora
