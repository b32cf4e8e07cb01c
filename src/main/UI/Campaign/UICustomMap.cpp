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

constexpr std::string_view SpineLayout = "CustomMapItem.csb";
/// Spines made in each frame after the first, besides those that scroll into view.
constexpr size_t SpinesPerFrame = 4;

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
    _frontier = frontierChapter();
    initMapListView();
    openCustomSelect(_frontier);
    makeSpinesInView();
    _chapterList.onScrolled([this] { makeSpinesInView(); });
    // The frame of the opening, which also runs the actions that it starts, makes no more.
    _makingSpines.stop();
    _makingSpines = eachFrame([this, opening = true](float) mutable {
        if (!std::exchange(opening, false)) makeSpinesAhead();
    });
    showQucickBuy(false, 0, 0);
    addUIAction("_page", UIActionType::Fade);
}

void UICustomMap::Close() {
    _makingSpines.stop();
    _unmadeSpines.clear();
    _spineSlots.clear();
    _chapterList.clearItems();
    engine::images().release(backdrop());
    showQucickBuy(true, -50, 0);
}

// The window shows a few of the row's spines, and making them all would take most of the first frame: so each chapter
// stands in the row at its spine's size from the start, and its spine is made once it comes into view, or in one of
// the frames after the first.
void UICustomMap::initMapListView() {
    const engine::Size spineSize = createCsbBind(fmt::format("{}{}", GetResourcePath(), SpineLayout))->size();
    _spineSlots.clear();
    _unmadeSpines.clear();
    for (int chapter = 1; chapter <= chapterCount(); ++chapter) {
        auto slot = engine::make<engine::Node>();
        slot->setSize(spineSize);
        _spineSlots.emplace_back(_chapterList.addItem(std::move(slot)));
        _unmadeSpines.push_back(chapter);
    }
    std::ranges::stable_sort(_unmadeSpines, {}, [this](int chapter) { return std::abs(chapter - _frontier); });
}

void UICustomMap::makeSpinesInView() {
    const engine::Rect window = _chapterList.worldBounds();
    for (const int chapter : std::vector(_unmadeSpines))
        if (const auto& slot = _spineSlots[size_t(chapter - 1)]; slot && slot->worldBounds().intersects(window))
            makeSpine(chapter);
}

void UICustomMap::makeSpinesAhead() {
    for (size_t made = 0; made < SpinesPerFrame && !_unmadeSpines.empty(); ++made)
        makeSpine(_unmadeSpines.front());
    if (_unmadeSpines.empty()) _makingSpines.stop();
}

void UICustomMap::makeSpine(int chapter) {
    std::erase(_unmadeSpines, chapter);
    if (const auto& slot = _spineSlots[size_t(chapter - 1)]) initMapItem(slot->add<View>(SpineLayout), chapter);
}

void UICustomMap::initMapItem(View& item, int chapter) {
    const ChapterCaption caption = tables()._LevelDataManager.at(stageAt(chapter, LEVELNUM)).caption();
    const bool reached = chapter <= _frontier;
    item.setText("_customMapIndex", caption.label);
    item.setText("_customMapName", caption.place);
    item.setShown("_passImage", chapter < _frontier);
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
