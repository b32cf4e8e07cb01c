#pragma once

#include "engine/base/Lifetime.h"
#include "main/ServerData/MapRecords.h"
#include "main/UI/Framework/Screen.h"
#include "protocol/messages/War.h"

#include <functional>

namespace velmora {

struct UIRunDartArgs {
    /// Brings a cart into the view of the map that opened the screen, while that map is open: where the map draws it,
    /// or else the city where it stands; none when no map opened it.
    std::function<void(int32_t cart, int32_t city)> centre;
};

/// Where a lord sends his cart from the capital, invites an escort, follows the cart on the road, looks up all carts
/// and reads what befell his own.
class UIRunDart : public UIBase {
public:
    UIRunDart();
    void Open(const UIRunDartArgs& args);

    /// The route sent with a start: `from` first, then the cities of the map's route.
    static std::vector<int32_t> getPath(int32_t from, int32_t to);

private:
    void Close() override;

    void select(int type);
    void showCounters();
    void showItemCounts();
    void showProgress();
    void start();
    void askToStart(int type, engine::Callback confirmed);
    void startWithTeam();
    void inviteEscort();
    void invite(const msg::EscortCandidate& candidate);
    void showAllCarts();
    void showHistory();

    std::function<void(int32_t cart, int32_t city)> _centre;
    int32_t _from = 0;
    int _selectIndex = 1; ///< 1 to 3
    std::vector<msg::EscortCandidate> _friends;
    /// The escort wait outlives the screen's openings, and ends with the screen.
    engine::Scope _escortWait;
    bool _waiting = false;
};

} // namespace velmora
