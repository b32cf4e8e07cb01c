#pragma once

#include "main/ServerData/AssistantDataManager.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// The screen to which a chore's way leads.
UIType destinationOf(Chore chore);
/// Whether the chore can be done once its way is taken: its screen is there, and so is the one on it where it is done.
bool choreLeadsOn(Chore chore);
/// Whether a chore of the assistant's summary waits and its screen opens: the city's dot on the assistant.
bool assistantWaits();

/// What the lord can still do today, each with a way to where it is done.
class Assistant : public Popup {
public:
    explicit Assistant(bool vipGiftClaimable);

private:
    void updateView();
    void initItemData(View& card, const AssistantEntry& entry);
    void onJumpButtonClick(Chore chore);

    List<AssistantEntry> _cards{bind<TableView>("_listView"), "AssistantItem.csb",
                                [this](View& card, const AssistantEntry& entry) { initItemData(card, entry); }};
};

} // namespace velmora
