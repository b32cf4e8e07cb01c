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

    void initMapListView();
    void initMapItem(View& item, int chapter);
    /// The spines still to make that stand in the row's window.
    void makeSpinesInView();
    /// A few more, nearest the frontier first, in each frame after the first until all are made.
    void makeSpinesAhead();
    void makeSpine(int chapter);
    void onClick(int chapter);
    void openCustomSelect(int chapter);
    void closeCustomSelcet();

    ListView& _chapterList = bind<ListView>("_chapterList");
    int _frontier = 1;
    /// Each chapter's place in the row, at the size of its spine, which is made once it comes into view or in one
    /// of the frames after the first.
    std::vector<engine::Handle<engine::Node>> _spineSlots;
    /// The chapters whose spines are still to make, the nearest to the frontier first.
    std::vector<int> _unmadeSpines;
    engine::ActionHandle _makingSpines;
    GuideTargets _guideTargets;
};

} // namespace velmora
