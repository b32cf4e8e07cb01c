#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::server {

/// The `key = value` lines under one `[kind name]`. A missing key or a malformed number throws `engine::Error`.
struct SettingsSection {
    std::string kind;
    std::string name; ///< empty in a section that has only a kind
    std::map<std::string, std::string, std::less<>> values;

    bool has(std::string_view key) const { return values.contains(key); }
    const std::string& text(std::string_view key) const;
    int32_t integer(std::string_view key) const;
    int32_t integerOr(std::string_view key, int32_t fallback) const { return has(key) ? integer(key) : fallback; }
    /// Numbers with blanks between them; none for a missing key.
    std::vector<int32_t> integers(std::string_view key) const;
};

/// Seeded accounts and tuning. See server/settings.ini.
class Settings {
public:
    /// Adds the sections of a file's text; its values replace earlier ones key by key.
    void merge(std::string_view text);

    /// Throws `engine::Error` when there is none.
    const SettingsSection& section(std::string_view kind, std::string_view name = {}) const;
    /// In file order.
    std::vector<SettingsSection> sections(std::string_view kind) const;

    /// Passes every value through `translate`, as an edition shows its players the server's words.
    void translate(const std::function<std::string(const std::string&)>& translate);

private:
    SettingsSection& sectionTitled(std::string_view title);

    std::vector<SettingsSection> _sections;
};

} // namespace velmora::server
