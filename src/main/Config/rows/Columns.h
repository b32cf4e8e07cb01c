#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Ends a row struct by listing its columns. A member is read from the column of its own name, and an array from the
/// numbered columns: `buff[0]` is "buff1". An absent cell leaves the member as the struct initialises it, so a column
/// whose absence means something is a `std::optional`.
#define VELMORA_COLUMNS(...) VELMORA_COLUMNS_NAMED(#__VA_ARGS__, __VA_ARGS__)

/// The same for columns whose names cannot be members' names. `names` separates them by commas.
#define VELMORA_COLUMNS_NAMED(names, ...)                                                                              \
    static constexpr const char* columnNames = names;                                                                  \
    void columns(auto& visit) {                                                                                        \
        visit(__VA_ARGS__);                                                                                            \
    }
