#include "main/UI/Campaign/UICustomMap.h"

#include "app/config/Edition.h"
#include "main/UI/Campaign/Chapters.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"

namespace velmora {

REGISTER_SCREEN(UIType_CustomMap);

namespace {

/// The map names its cities, so the tw edition has a picture of its own.
std::string backdrop() {
    return _TJ("ui/BackGround", "UI_Guanqia");
}

/// A row past the last whole chapter, such as the tutorial's stage, makes none.
int chapterCount() {
    return int(tables()._LevelDataManager.size()) / LEVELNUM;
}

int frontierChapter() {
    return std::min(chapterOf(GetPlayer()._MaxLevel), chapterCount());
}

} // namespace

UICustomMap::UICustomMap() : UIBase("UICustomMap.csb") {
    setImage("pageBackdrop", backdrop());
    onTap("_closeButton", [this] { closeUI(); });
    for (const auto* name : {"_marchButton", "_boxBtn2"})
        _guideTargets.add(fmt::format("_customSelectUI.{}", name),
                          [this, name] { return widgetBelow(_customSelectUI.get(), name); });
}

std::vector<std::string> UICustomMap::preloads() const {
    // The stages beyond the frontier show their buttons in grey; the stage to fight and a box to claim have effects.
    return {backdrop(),
            landscapeOf(frontierChapter()),
            engine::Images::grayOf("meishu/ui/UI_Guanqia.plist"),
            "meishu/ui/UI_Daoju.plist",
            "meishu/wujiang/heads.plist",
            "meishu/ui/UI_Newactivity.plist",
            std::string(UICustomSelcet::FightEffect),
            std::string(StageBoxButton::ClaimEffect)};
}

void UICustomMap::Open() {
    const int frontier = frontierChapter();
    initMapListView(frontier);
    openCustomSelect(frontier);
    showQucickBuy(false, 0, 0);
    addUIAction("_page", UIActionType::Fade);
}

void UICustomMap::Close() {
    _chapterList.clearItems();
    engine::images().release(backdrop());
    showQucickBuy(true, -50, 0);
}

void UICustomMap::initMapListView(int frontier) {
    for (int chapter = 1; chapter <= chapterCount(); ++chapter)
        initMapItem(_chapterList.addItem(engine::make<View>("CustomMapItem.csb")), chapter, frontier);
}

void UICustomMap::initMapItem(View& item, int chapter, int frontier) {
    const ChapterCaption caption = tables()._LevelDataManager.at(stageAt(chapter, LEVELNUM)).caption();
    const bool reached = chapter <= frontier;
    item.setText("_customMapIndex", caption.label);
    item.setText("_customMapName", caption.place);
    item.setShown("_passImage", chapter < frontier);
    item.setShown("_lockImage", !reached);

    auto& button = item.bind<Button>("_button");
    button.setTag(chapter);
    button.setImages(reached ? "#UI_gq_daguanqia_1.png" : "#UI_gq_daguanqia_2.png");
    onTap(button, [this, chapter] { onClick(chapter); });
}

void UICustomMap::onClick(int chapter) {
    const bool wasOpen = _customSelectUI && _customSelectUI->chapter() == chapter;
    closeCustomSelcet();
    if (!wasOpen) openCustomSelect(chapter);
}

void UICustomMap::openCustomSelect(int chapter) {
    _customSelectUI = _chapterList.insertItem(size_t(chapter), engine::make<UICustomSelcet>(chapter));
    // The spine and its unrolled panel stand in the middle, as far as the ends of the row allow: so the first
    // chapter's panel keeps its place at the left, where the tutorial points.
    const float left = _chapterList.item(size_t(chapter - 1)).bounds().left();
    const float right = _customSelectUI->bounds().right();
    _chapterList.scrollTo({_chapterList.size().width / 2 - (left + right) / 2, 0});
}

void UICustomMap::closeCustomSelcet() {
    _customSelectUI.remove();
    _chapterList.arrange();
}

} // namespace velmora
