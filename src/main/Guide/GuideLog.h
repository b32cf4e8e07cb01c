#pragma once

#include <string_view>

/// What the tutorial tells the log. The journey driver follows the tutorial by these lines, so each is spelled here
/// only.
namespace velmora::guidelog {

/// Each chapter's lines start so, with its number after.
inline constexpr std::string_view Chapter = "tutorial chapter ";
/// "... begins at step S": the chapter shows its first step.
inline constexpr std::string_view BeginsAtStep = " begins at step";
/// "... gave up at step S, waiting for 'T'": the chapter waited in vain.
inline constexpr std::string_view GaveUpAtStep = " gave up at step";
/// The tutorial has come to its end, wherever the player stands.
inline constexpr std::string_view Over = "the tutorial is over";

} // namespace velmora::guidelog
