#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Chat/TalkRows.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/GuideTargets.h"

namespace velmora {

struct UIBottomListArgs {
    /// Folds the feature row away, or brings it back if it is folded.
    bool isopen = false;
};

/// The plate under the chat ticker's lines, shown while it holds one.
inline constexpr std::string_view TickerGroundName = "_tickerGround";

/// The HUD bar over the main city and the world map: the lord's card, the feature row and the chat ticker.
class UIBottomList : public UIBase, public guide::BottomListGuide {
public:
    UIBottomList();
    void Open(const UIBottomListArgs& args);

    /// Fills the ticker with the two newest lines of a chat tab.
    void refreshChannelListView(TalkTab tab);
    TalkTab _curChannelIndex = TalkTab::Combined;

    /// The hero, soldier, bag and formation buttons; each rests at y 0 once the bar is up.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

private:
    void RefreshLeftTopInfo();
    void checkUpdate();
    void fold();
    void refreshTalkMiniListView(const TalkData& line);

    ListView& _talkMiniListView = bind<ListView>("_talkMiniListView");
    Button& _spreadButton = bind<Button>("_spreadButton");
    bool _IsShowBottom = false; ///< true while the row is folded away
    GuideTargets _guideTargets;
};

} // namespace velmora
