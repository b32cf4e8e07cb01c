#pragma once

namespace velmora {

/// What a fight that the server described was for, which decides where its result leads back to.
enum class PvpOriginTag { ArenaChallenge, OfficeFight, ArenaReport, PalaceReport };

} // namespace velmora
