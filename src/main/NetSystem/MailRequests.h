#pragma once

// What the mailbox's screen changes in it: at once, before any answer.

namespace velmora {

/// Counts the mail of that id read, whatever the server answers. The server hears of it only while it was unread.
void markMailRead(double id);

/// The lord has opened the mailbox: a new mail told of before no longer waits to be seen.
void markMailboxSeen();

} // namespace velmora
