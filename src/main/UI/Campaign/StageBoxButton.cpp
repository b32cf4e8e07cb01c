/*
 * Binds one reward box of a chapter panel to its stage and keeps picture, label and glow in step
 * with whether it is claimed. The constructor reads the claim from the player. After that a tap
 * either opens a description or sends a request, whose success sets `_claimed` and calls refresh.
 */
#include "main/UI/Campaign/StageBoxButton.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Rewards/UIBoxRewardTip.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Stages.h"

namespace velmora {
StageBoxButton::StageBoxButton(View& panel, int number, const LevelRow& stage)
    : _panel(panel), _stage(stage), _button(panel.bind<Button>(fmt::format("_boxBtn{}", number))),
      _label(panel.bind<Sprite>(fmt::format("_boxNameSprite{}", number))),
      _claimed(GetPlayer().isStageBoxClaimed(stage.id)) {
    const ClearanceRewardRow* box = tables().stageBox(stage.id);
    // A stage without a box hides the nodes and gets no tap handler, which is why tapped may
    // dereference the row unchecked.
    _button.setVisible(box);
    panel.setShown(fmt::format("_boxFrame{}", number), box);
    if (!box) return;

    _button.setTag(stage.id);
    _button.setImages(GetPropPath(box->itemid[0]));
    panel.onTap(_button, [this] { tapped(); });
    refresh();
}

int StageBoxButton::lIndex() const {
    return _stage.index;
}

void StageBoxButton::refresh() {
    _label.setImage(_claimed ? "#UI_gq_tishi_10_wenzi_2.png" : "#UI_gq_tishi_10_wenzi_1.png");
    // Removed first, so repeated calls never stack two glows and a claimed box loses its own.
    _awardBoxEffect.remove();
    if (!_claimed && GetPlayer().hasCleared(_stage.index))
        _awardBoxEffect = CreateAnimation(_button, ClaimEffect, "animation0",
                                          {.position = _button.size().center(), .loop = true, .zOrder = -1});
}

void StageBoxButton::tapped() {
    const ClearanceRewardRow& box = *tables().stageBox(_stage.id);
    if (_claimed || !GetPlayer().hasCleared(_stage.index)) {
        OpenUI(UIType_UIBoxRewardTip, {BoxRewardKind::Stage, box.index, _claimed});
        return;
    }
    // The box counts as claimed only on success, so a refused request leaves it claimable.
    _panel.request<msg::StageBox>({.stageId = _stage.id},
                                  onSuccess([this, prize = ItemAmount{box.itemid[0], box.num[0]}] {
                                      _claimed = true;
                                      refresh();
                                      showGetProps({prize});
                                  }));
}

} // namespace velmora
