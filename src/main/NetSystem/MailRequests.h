#pragma once

// The mailbox's requests that change it at once, before any answer.

namespace velmora {

/// Counts the mail of that id read, whatever the server answers. The server hears of it only while it was unread.
void markMailRead(double id);

} // namespace velmora
