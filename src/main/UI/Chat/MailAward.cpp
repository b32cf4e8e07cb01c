/*
 * Shows one mail: title, text and up to five attachments, with a button that requests them from
 * the server. The constructor does all the wiring, and mailCurrencyWord decides whether an
 * attachment is named by a fixed word or from the prop table. A successful reply closes the popup
 * and passes the awards to the reward display.
 */
#include "main/UI/Chat/MailAward.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Social.h"

namespace velmora {

std::string_view mailCurrencyWord(int itemId) {
    constexpr std::string_view Words[] = {"元宝", "铜钱", "经验", "功勋", "招募", "军令"};
    // Ids count from 1, so 1 reads Words[0] and 6 reads Words[5]. For 0 or 7 the empty view makes
    // the constructor look the id up in the prop table.
    return itemId >= 1 && itemId <= int(std::size(Words)) ? Words[itemId - 1] : std::string_view();
}

MailAward::MailAward(MailRecord mail) : Popup("MailLayer.csb"), _mail(std::move(mail)) {
    constexpr size_t Slots = 5;
    bind<Text>("_mailNameText").setVerbatim(_mail.title);
    bind<Text>("_desText").setVerbatim(_mail.desc);
    for (size_t slot = 0; slot < Slots; ++slot) {
        Node& frame = bind(fmt::format("_frame{}", slot + 1));
        // The frame's parent is hidden, so an unused slot disappears as a whole.
        frame.parent()->setVisible(slot < _mail.awards.size());
        if (slot >= _mail.awards.size()) continue;
        const ItemAmount award = _mail.awards[slot];
        AwardItem::at(frame).show(award);
        auto& name = bind<Text>(fmt::format("_nameText{}", slot + 1));
        const std::string_view word = mailCurrencyWord(award.id);
        const auto* item = word.empty() ? tables()._PropDataManager.find(award.id) : nullptr;
        name.setString(item ? std::string_view(item->name) : word);
        name.setColor(GetQualityColor(item ? item->quality : 1).value_or(engine::color::White));
    }
    onTap("_closeBtn", [this] { close(); });
    onTap("_receiveBtn", [this] {
        request<msg::MailTake>({_mail.id}, onSuccess([this] {
                                   // Copied before close(), so that the reward display does not
                                   // read the popup's own _mail after closing.
                                   const auto awards = _mail.awards;
                                   close();
                                   showGetProps(awards);
                               }));
    });
    addUIAction("_mailWindow", UIActionType::Pop);
}

} // namespace velmora
