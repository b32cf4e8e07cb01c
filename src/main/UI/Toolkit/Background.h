#pragma once

// What happens when the player leaves the app and comes back.

namespace velmora {

/// Announces a trip to a login or payment screen of the channel, which does not count as an absence.
void setSdkState();

/// Pauses all audio and unloads the closed screens.
void PauseMusic();

/// Resumes the audio. After an absence of three minutes or more, returns to the login screen.
void ResumeMusic();

} // namespace velmora
