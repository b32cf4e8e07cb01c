#pragma once

#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/Palace.h"

#include <array>

namespace velmora {

struct PalaceRow;
class Animation;

/// The post of a 0-based palace rank, 1 to 10; 0 for none.
int getOfficalByRank(int rank);

/// The country's palace: the challenge court, where the lord challenges holders of higher posts, and the hall, which
/// shows the five highest holders of the day's start; rankings, the posts' rewards, the formation and the reports.
class UIHg : public UIBase {
public:
    UIHg();
    void Open(const UIHgArgs& args);

private:
    /// A holder as a post shows him: a lord of the list, or the post's guard.
    struct Holder {
        int32_t playerId = 0; ///< 0 for a guard
        int rank = 0;
        std::string name;
        int level = 0;
        int vip = 0;
        int32_t appearance = 0;
        int32_t score = 0;
    };

    void Load() override;
    void Close() override;

    void refreshData();
    void showView();
    void fillFigures();
    void showFigure(View& figure, const Holder& holder, int post, bool hall);
    void showFormation();
    Holder holderOf(int post, bool hall) const;
    bool passesGrade(int post) const;
    void challengePost(int post);
    void challengeBoard(int post);
    void withCost(engine::Callback go);
    void openBoard(int post);
    void showVersus(const Holder& holder);
    void showRanking();
    void showRankingOf(Popup& panel, int side);
    void showRewards();
    void showFormations();

    PalaceList _data;
    bool _inRoom = false;
    /// The court and the hall, and the way between them.
    Animation* _transition = nullptr;
    std::array<View*, 5> _inItems{};
    std::array<View*, 5> _outItems{};
    Popup* _selectView = nullptr;
    Popup* _leaderboardView = nullptr;
    int _curSide = 0;
};

} // namespace velmora
