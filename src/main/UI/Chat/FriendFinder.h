#pragma once

#include "main/UI/Framework/Popup.h"
#include "protocol/messages/Social.h"

namespace velmora {

/// The add panel: lords recommended by the server, a search by name or id, and an add button for each.
class FriendFinder : public Popup {
public:
    /// `mayAdd` is asked before the request goes out, and tells the player why not.
    FriendFinder(std::function<bool(const msg::FriendCandidate&)> mayAdd, bool limitedInput = true);

    void onAdded(std::function<void(const msg::FriendCandidate&)> added) { _added = std::move(added); }

private:
    void show(std::vector<msg::FriendCandidate> candidates);
    void refresh();

    std::function<bool(const msg::FriendCandidate&)> _mayAdd;
    std::function<void(const msg::FriendCandidate&)> _added;
};

} // namespace velmora
