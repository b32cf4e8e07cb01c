#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::server {

/// Reads the words of a console line or a setting, one by one. A missing or malformed word throws `engine::Error`.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    bool empty() const { return _unread.empty(); }

    std::string word();
    /// Decimal, or hexadecimal after "0x".
    int32_t integer();
    int32_t integerOr(int32_t fallback) { return empty() ? fallback : integer(); }
    /// All that is left, blanks included; may be empty.
    std::string rest();

private:
    std::string_view _unread;
};

} // namespace velmora::server
