/*
 * Sends the gift code typed into the field and answers the known refusals with a tip; an empty
 * field is refused before any request goes out.
 */
#include "engine/base/Utf8.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "protocol/messages/Activities.h"

namespace velmora {

UITakeCDK::UITakeCDK() : UIBase("UICDK.csb") {
    onTap("_confirmButton", [this] { take(); });
}

void UITakeCDK::take() {
    TextField& field = bind<TextField>("_inputText");
    const std::string code = field.string();
    if (code.empty()) return CreateTipAction("礼品码不能为空");
    request<msg::TakeCDK>({code}, [this](const msg::TakeCDK::Reply& reply) {
        switch (reply.result) {
        // Clearing the field on success keeps a second tap from sending the same code again. After
        // a refusal the text stays and can be corrected.
        case PacketState::Success: bind<TextField>("_inputText").setString(""); break;
        case PacketState::GX_EPARAM: CreateTipAction("礼品码不存在"); break;
        case PacketState::GX_EDUP: CreateTipAction("该类型礼品码已经领取"); break;
        case PacketState::GX_EMORE: CreateTipAction("礼品码失效"); break;
        default: break;
        }
    });
}

REGISTER_SCREEN(UIType_UITakeCDK);

} // namespace velmora
