#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velmora {

/// An XML file of the search paths whose elements are named settings. A nested one is named "outer/inner".
class SettingsFile {
public:
    /// Throws naming the file when it is missing or malformed.
    explicit SettingsFile(const std::string& name);
    /// The same for a file that is not on the search paths.
    SettingsFile(std::string name, std::string_view text);

    /// These leave `value` as it is when the file lacks the setting, and throw when it is of another kind.
    void read(std::string_view setting, std::string& value) const;
    void read(std::string_view setting, int& value) const;
    void read(std::string_view setting, bool& value) const;

private:
    const std::string* find(std::string_view setting) const;

    std::string _name;
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace velmora
