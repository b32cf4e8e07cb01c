#pragma once

#include "main/Logic/GameLevel.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// What the screens of a live stage and of a boss stage share: the battle scene in a scrolling field, leaving in the
/// middle of the fight, and the result that follows its end.
class StageScreen : public UIBase {
public:
    /// The stage's scene, ready before the screen shows.
    template <class Args>
    std::vector<std::string> preloads(const Args& args) const {
        return GameLevel::scenePictures(args.stageIndex);
    }

protected:
    StageScreen(std::string_view file, std::string_view fieldName);

    /// Builds the scene, which lasts until the screen closes.
    void beginStage(int stageIndex);
    void Close() override;

    /// Only while the screen shows.
    GameLevel& level() const { return *_gameLevel; }
    ScrollView& field() const { return _field; }

    /// Holds the battle while the player makes up his mind.
    void askToQuit();

private:
    void hold(bool held);
    void onQuitConfirm();
    void showResult(bool won);

    ScrollView& _field;
    std::shared_ptr<GameLevel> _gameLevel;
};

} // namespace velmora
