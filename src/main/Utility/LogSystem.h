#pragma once

#include "engine/base/Service.h"

#include <filesystem>
#include <fmt/printf.h>
#include <string>
#include <vector>

namespace velmora {

/// Dated lines, kept in memory until they are asked for.
class LogSystem {
public:
    /// Formats as `printf` does.
    template <class... Values>
    void WriteLog(std::string_view format, const Values&... values) {
        append(fmt::sprintf(format, values...));
    }

    void Clear() { _LogTable.clear(); }

    /// Writes "client_<Unix time>.log" and returns its path. Throws when it cannot be written.
    std::filesystem::path Output(const std::filesystem::path& folder = ".") const;

private:
    void append(std::string_view message);

    std::vector<std::string> _LogTable;
};

inline LogSystem& logSystem() {
    return engine::service<LogSystem>();
}

} // namespace velmora
