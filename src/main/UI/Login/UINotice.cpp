/*
 * Shows the notices it is given as a list of titles beside the text of one of them. Open sorts its
 * own copy, and the rows are mere positions in that sorted vector. Each choice goes through
 * select, which redraws the titles and then rebuilds the text.
 */
#include "main/UI/Login/UINotice.h"

#include "app/config/BuildSettings.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Community.h"

#include <numeric>

namespace velmora {
namespace {

/// The paragraphs take turns as heading and as body.
constexpr Color ParagraphColors[] = {{235, 186, 68}, {228, 219, 198}};

// Lower types come first, and within a type the higher id. Type 1 with ids 3 and 8 and type 2 with
// id 9 are listed as 8, 3, 9.
bool comesFirst(const NoticeEntry& left, const NoticeEntry& right) {
    return left.type != right.type ? left.type < right.type : left.id > right.id;
}

} // namespace

/// The titles of the login notices, beside the text of the selected one.
class UINotice : public UIBase {
public:
    UINotice();
    void Open(const UINoticeArgs& args);

private:
    void select(size_t index);
    void initNoticeTitle(View& cell, size_t index) const;
    void initNoticeContent(const NoticeEntry& notice);

    List<size_t> _titles{bind<TableView>("_titleListView"), "NoticeItem.csb",
                         [this](View& cell, size_t index) { initNoticeTitle(cell, index); }};
    ListView& _contentListView = bind<ListView>("_contentListView");
    Text& _paragraphModel = bind<Text>("_paragraphModel");
    Button& _groupButton = bind<Button>("_groupButton");
    std::vector<NoticeEntry> _noticeList;
    size_t _selectIndex = 0;
};

REGISTER_SCREEN(UIType_UINotice);

UINotice::UINotice() : UIBase("UINotice.csb") {
    _groupButton.setImages(_TP("ui", "UI_dl_jiaqun_1"), _TP("ui", "UI_dl_jiaqun_2"));
    _titles.onTap([this](size_t index) { select(index); });
    onTap(_groupButton, openCommunity);
    onTap("_closeButton", [this] { unloadUI(); });
}

void UINotice::Open(const UINoticeArgs& args) {
    addUIAction("_bgImage", UIActionType::Fade);
    addUIAction("_panelCenter", UIActionType::Pop);
    _groupButton.setVisible(args.showsGroupButton);

    _noticeList = args.notices;
    // Sorting must precede showFromTop and select, because a row's index is looked up in
    // _noticeList as it stands.
    std::ranges::stable_sort(_noticeList, comesFirst);
    std::vector<size_t> rows(_noticeList.size());
    std::iota(rows.begin(), rows.end(), 0);
    _titles.showFromTop(std::move(rows));
    select(0);
}

void UINotice::select(size_t index) {
    // Set before the refresh, since initNoticeTitle compares each row with it to pick the
    // highlighted picture.
    _selectIndex = index;
    _titles.refresh();
    _contentListView.clearItems();
    // Open selects 0 even when there are no notices; the check then leaves the text empty.
    if (index < _noticeList.size()) initNoticeContent(_noticeList[index]);
}

void UINotice::initNoticeTitle(View& cell, size_t index) const {
    const NoticeEntry& notice = _noticeList.at(index);
    cell.setImage("_noticeButton",
                  index == _selectIndex ? "meishu/ui/denglu/UI_dl_xuanzhong.png" : "meishu/ui/denglu/UI_dl_dandi.png");
    cell.setText("_titleName", notice.name);
    cell.setShown("_newImage", notice.state == NoticeEntry::New);
}

void UINotice::initNoticeContent(const NoticeEntry& notice) {
    for (size_t index = 0; index < notice.paragraphs.size(); ++index) {
        // A missing paragraph is skipped but still counts for the colour. With the second of three
        // missing, the first and third both take the heading colour.
        if (!notice.paragraphs[index]) continue;
        auto paragraph = _paragraphModel.clone<Text>();
        paragraph->setVisible(true);
        paragraph->setColor(ParagraphColors[index % std::size(ParagraphColors)]);
        paragraph->setString(*notice.paragraphs[index]);
        _contentListView.addItem(std::move(paragraph));
    }
    _contentListView.scrollToPercent(0);
}

} // namespace velmora
