#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Campaign/UICustomSelect.h"
#include "main/UI/Toolkit/GuideTargets.h"

namespace velmora {

/// The campaign: a row of chapters, one of which is unrolled to show its stages.
class UICustomMap : public UIBase, public guide::CustomMapGuide {
public:
    UICustomMap();
    void Open();
    /// The large pictures: the backdrop, the unrolled chapter's landscape and the sheets of its stages.
    std::vector<std::string> preloads() const;

    /// Empty while no chapter is unrolled.
    Handle<UICustomSelcet> _customSelectUI;

    /// The unrolled chapter's march button and first box.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    std::optional<Box> firstBox() const override {
        if (!_customSelectUI) return std::nullopt;
        const StageBoxButton& box = _customSelectUI->_boxBtn2();
        return Box{.state = box.claimed() ? 1 : 0, .lIndex = box.lIndex()};
    }

private:
    void Close() override;

    void initMapListView(int frontier);
    void initMapItem(View& item, int chapter, int frontier);
    void onClick(int chapter);
    void openCustomSelect(int chapter);
    void closeCustomSelcet();

    ListView& _chapterList = bind<ListView>("_chapterList");
    GuideTargets _guideTargets;
};

} // namespace velmora
