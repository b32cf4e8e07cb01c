#pragma once

#include "main/UI/Framework/Screen.h"
#include "protocol/FightInfo.h"

#include <memory>

namespace velmora {

class GameLevel;
struct FightSide;

/// The frame that the fights shown over the world map share: the server's fight on its own level, the clock and the
/// two hit-point bars, the lords at the top, the side panels and the row of buttons below. Each view shows the parts
/// it needs and hides the others.
class MapBattleView : public UIBase {
public:
    MapBattleView();

protected:
    /// Builds the level behind the layout, starts the clock and the bars, and puts the HUD's quick-buy strip away.
    void openFrame();
    void Close() override;

    /// The lord's own team attacks: its tag before his name, his country's picture.
    void showAttacker(const FightSide& side);
    /// The other side, under the name and picture that the view gives it; an empty head keeps the record's hero.
    void showDefender(const FightSide& side, std::string_view name, std::string_view head, int belong);
    void showPanels(bool lists, bool actions);
    void enterMotions();

    /// Replays the record on the level; false when there is no level, a side is missing or the record is rejected.
    bool replay(const FightInfo& record);
    /// Closes the view and puts the world map and the HUD back.
    void backToMap();

    std::shared_ptr<GameLevel> _currentLevel;
};

} // namespace velmora
