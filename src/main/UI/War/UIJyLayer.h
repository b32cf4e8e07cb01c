#pragma once

#include "main/Config/DataConstDefine.h"
#include "main/UI/Framework/Screen.h"

#include <array>

namespace velmora {

class Animation;

/// An army in a prison, its release time in device seconds.
struct PrisonerEntry {
    int32_t id = 0; ///< `ArmyId`
    std::string name;
    int level = 0;
    int vip = 0;
    int side = 0;
    int32_t appearance = 0;
    int32_t offical = 101;
    int64_t time = 0;
};

struct UIJyLayerArgs {
    std::vector<PrisonerEntry> data;
    int side = 0; ///< whose prison it is
};

/// The gold that buys a team out with so many seconds left: one for every ten seconds begun.
int jailbreakPrice(int64_t secondsLeft);

/// Asks for a country's prisoners, and shows them when the server answers.
void openPrison(int side);

/// A country's prison: its captives on four pages, hits with the prison items for the captor's lords, and a
/// jailbreak for the lord's own teams.
class UIJyLayer : public UIBase {
public:
    static constexpr int Pages = 4, Slots = 8;
    static constexpr std::array<int32_t, 3> ITEMS = PrisonItems;

    UIJyLayer();
    void Open(const UIJyLayerArgs& args);

private:
    struct Figure {
        View* view = nullptr;
        Animation* body = nullptr;
        PrisonerEntry* entry = nullptr;
    };

    void Load() override;
    void Close() override;

    void refreshPage();
    void refreshTimes();
    void refreshItems();
    void refreshOutButton();
    void fillPages();
    void walkJailer(Node& jailer, int column);
    void dragItem(int item, const engine::Touch& touch);
    void hitPos(engine::Vec2 point, int item);
    void jailbreak();
    void showRules();
    size_t currentPage() const;
    Figure* figureAt(size_t page, int slot);

    std::vector<PrisonerEntry> _data;
    int _side = 0;
    std::vector<std::vector<Figure>> _figures; ///< by page, then slot
    engine::ActionHandle _timer;
    Sprite* _dragged = nullptr;
    engine::Vec2 _dropPoint;
    bool _dragMoved = false;
};

} // namespace velmora
