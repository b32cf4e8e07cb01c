#pragma once

#include "engine/base/Lifetime.h"

#include <string_view>

// The sprite sheets that every screen draws from.

namespace velmora {

/// Loads "meishu/<folder>/<name>" in the background and keeps it for the rest of the run. `completion` runs in a later
/// frame.
void loadPlist(std::string_view name, std::string_view folder, engine::Lifetime owner,
               engine::Callback completion = {});

/// Loads what only the running edition has; in the editions that have nothing it waits a second, for the logo's sake.
void globalLanguage(engine::Lifetime owner, engine::Callback completion);

/// Loads the sheets of all editions.
void loadSharedSheets(engine::Lifetime owner, engine::Callback completion);

/// Lets go of them, so that their files are read afresh.
void globalClear();

} // namespace velmora
