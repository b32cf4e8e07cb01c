/*
 * Shows the player's mails as a list beside the text and attachments of the selected one.
 * openMailbox() asks the server first and opens the screen once that succeeds; Open() then fills
 * the list and marks the mailbox as seen. Rows, _selected and the tap handlers all use a mail's
 * index in allMails(), so the list has to be rebuilt through initView() when the mails change, as
 * happens after attachments are taken.
 */
#include "main/UI/Chat/AllMails.h"

#include "main/NetSystem/MailRequests.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Social.h"

#include <ctime>

namespace velmora {

REGISTER_SCREEN(UIType_AllMails);

namespace {

// The places _award1 to _award5 in the layout.
constexpr size_t Slots = 5;
/// The body's heights over the attachments and, without them, over the button: all that the paper leaves under the
/// title.
constexpr float ScrollWithAttachments = 190, ScrollWithout = 270;

} // namespace

// tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 arrives as 124, 2 and 5 and gives
// "2024-3-5".
std::string mailDate(int32_t time) {
    const std::time_t seconds = time;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{}-{}-{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void openMailbox() {
    if (!checkUIAvailable(UIType_AllMails)) return;
    SendMsg<msg::MailFetch>({}, engine::director().scene(), onSuccess([] { OpenUI(UIType_AllMails); }));
}

AllMails::AllMails() : UIBase("MailsLayer.csb") {
    onTap("_closeButton", [this] { closeUI(); });
    onTap("_receiveButton", [this] { onOkBtnClick(); });
}

void AllMails::Open() {
    addUIAction("_window", UIActionType::Pop);
    initView();
    markMailboxSeen();
}

void AllMails::initView() {
    _mailListView.clearItems();
    _selected.reset();
    for (size_t index = 0; const MailRecord& mail : GetMailServerDataManager().allMails()) {
        auto& row = _mailListView.addItem(engine::make<View>("MailItem.csb"));
        row.bind<Text>("_mailTitle").setVerbatim(mail.title);
        row.setText("_timeText", mailDate(mail.time));
        row.setShown("_pointSprite", !mail.awards.empty());
        refreshMailState(row, mail);
        // A tap on the row already selected is ignored, which spares a redraw and keeps the scroll
        // position of the text.
        onTap(row.bind<Widget>("_mailCheckBox"), [this, index] {
            if (_selected != index) select(index);
        });
        ++index;
    }
    // With no mails there is no row to select, so the right side is drawn in its empty state
    // instead.
    if (!GetMailServerDataManager().allMails().empty())
        select(0);
    else
        refreshCurMail();
    _mailListView.scrollToPercent(0);
}

void AllMails::refreshMailState(View& row, const MailRecord& mail) const {
    row.setShown("_readSprite", mail.read);
    row.setShown("_unreadSprite", !mail.read);
}

void AllMails::setAllDeSelected() {
    for (size_t index = 0; index < _mailListView.itemCount(); ++index)
        static_cast<View&>(_mailListView.item(index)).bind<Button>("_mailCheckBox").setImages("#row.png");
    _selected.reset();
}

// Clears the old selection first, so an index past the end leaves nothing selected and an empty
// text.
void AllMails::select(size_t index) {
    setAllDeSelected();
    const auto& mails = GetMailServerDataManager().allMails();
    if (index >= mails.size()) return refreshCurMail();
    auto& row = static_cast<View&>(_mailListView.item(index));
    row.bind<Button>("_mailCheckBox").setImages("#row_selected.png");
    _selected = index;
    // Comes before refreshMailState(), which picks the icon from the mail's read flag.
    setRead(mails[index].id);
    refreshMailState(row, mails[index]);
    refreshCurMail();
}

void AllMails::setRead(double id) {
    markMailRead(id);
}

void AllMails::refreshCurMail() {
    const auto& mails = GetMailServerDataManager().allMails();
    // Null when nothing is selected or the index no longer fits the list; the lines below then
    // show a placeholder title and no attachments.
    const MailRecord* mail = _selected && *_selected < mails.size() ? &mails[*_selected] : nullptr;
    bind<Text>("_titleText").setVerbatim(mail ? mail->title : "空");
    auto& body = bind<Text>("_contentText");
    body.setVerbatim(mail ? mail->desc : "");
    const bool attached = mail && !mail->awards.empty();
    setShown("_awardsNode", attached);
    auto& scroll = bind<engine::ScrollView>("_contentScroll");
    const float height = attached ? ScrollWithAttachments : ScrollWithout;
    // Kept and set again after the resize, so the window stays where it was while its height
    // changes.
    const Vec2 top = scroll.position();
    scroll.setSize({scroll.size().width, height});
    scroll.setPosition(top);
    // The content is never lower than the window: without attachments a text 100 high gets 270 and
    // one 400 high gets 400. The text's position is read from this size, so the size is set first.
    scroll.setContentSize({0, std::max(height, body.size().height)});
    body.setPosition({0, scroll.content().size().height});
    scroll.scrollToPercent(0);
    if (attached) freshAwardView(mail->awards);
}

void AllMails::freshAwardView(const std::vector<ItemAmount>& awards) {
    for (size_t slot = 0; slot < Slots; ++slot) {
        Node& place = bind(fmt::format("_award{}", slot + 1));
        place.setVisible(slot < awards.size());
        if (slot < awards.size()) AwardItem::at(place).show(awards[slot]);
    }
}

void AllMails::onOkBtnClick() {
    if (!_selected) return;
    // A copy, because the reply comes later and the pop-up still needs the awards when the stored
    // list may have changed.
    const MailRecord mail = GetMailServerDataManager().allMails().at(*_selected);
    request<msg::MailTake>({mail.id}, onSuccess([this, mail] {
                               showGetProps(mail.awards);
                               initView();
                           }));
}

} // namespace velmora
