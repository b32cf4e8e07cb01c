#pragma once

// The convoy screen's three pop-ups: the escorts to invite, all carts on the map, and the lord's convoy history.

#include "main/ServerData/MapRecords.h"
#include "main/UI/Framework/List.h"
#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/Tabs.h"
#include "protocol/messages/War.h"

#include <functional>

namespace velmora {

class InvitePanel : public Popup {
public:
    /// `waiting` tells whether an invitation still waits for its answer; a tap does nothing meanwhile.
    InvitePanel(std::vector<msg::EscortCandidate> candidates, std::function<void(const msg::EscortCandidate&)> invited,
                std::function<bool()> waiting);

private:
    List<msg::EscortCandidate> _rows;
};

class LookupPanel : public Popup {
public:
    /// Each cart's place is where it stands now, as the map's pushes move it while the list stands and moved it before
    /// it came; `go` gets the cart whose place was tapped, and that city.
    LookupPanel(std::vector<WagonEntry> carts, std::function<void(int32_t cart, int32_t city)> go);

private:
    void showType(int type);
    std::vector<WagonEntry> cartsOf(int type) const;
    void followPlaces();

    std::vector<WagonEntry> _carts;
    int _type = 0;
    std::function<void(int32_t cart, int32_t city)> _go;
    List<WagonEntry> _rows;
    Tabs _tabs{*this, {"_liangcaoTab", "_bingqiTab", "_zhenbaoTab"}, [this](int tab) { showType(tab - 1); }};
};

/// A line of the history as the panel reads it; empty for an action it does not know.
std::string convoyRecordText(const WagonRecord& record);

class RecordPanel : public Popup {
public:
    explicit RecordPanel(const std::vector<WagonRecord>& records);
};

} // namespace velmora
