#pragma once

#include "engine/base/Service.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace velmora::engine {

/// Small local settings that survive a restart. Every change reaches the file at once and in one step; until `open`
/// the values live in memory only. A key that was never written, or was written as another kind, reads as empty.
/// Nothing here throws: trouble with the file is reported to the guard.
class KeyValueStore {
public:
    /// Replaces the values by those of the file. A damaged file is renamed to "<file>.damaged" and counts as empty.
    void open(std::filesystem::path file);

    bool contains(std::string_view key) const { return _entries.contains(key); }
    bool getBool(std::string_view key) const;
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    double getDouble(std::string_view key) const;
    std::string getString(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

private:
    struct Entry {
        std::string kind;
        std::string text;

        bool operator==(const Entry&) const = default;
    };

    std::string_view find(std::string_view key, std::string_view kind) const;
    void set(std::string_view key, Entry entry);
    void load();
    void save() const;

    std::filesystem::path _file;
    std::map<std::string, Entry, std::less<>> _entries;
};

inline KeyValueStore& store() {
    return service<KeyValueStore>();
}

} // namespace velmora::engine
