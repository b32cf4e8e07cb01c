#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct ShaChangOtherPlayerInfo;

/// The lord face to face with an opponent, and the button that challenges him.
class ChallengePanel : public Popup {
public:
    ChallengePanel(const ShaChangOtherPlayerInfo& opponent, Callback challenged);

private:
    void showDuellist(std::string_view side, std::string_view name, int vip, int level, int headId) const;
};

} // namespace velmora
