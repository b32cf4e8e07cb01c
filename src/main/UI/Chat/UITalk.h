#pragma once

#include "main/UI/Chat/TalkRows.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Navigation/HubArguments.h"

#include <array>

namespace velmora {

/// Whom the player writes to in private.
struct TalkPartner {
    int32_t id = 0;
    std::string name;
    int side = -1; ///< the country
    int vip = 0;
};

/// A recording handed on by the voice SDK.
struct VoiceMessage {
    int time = 0; ///< milliseconds
    std::string filepath;
    std::string id; ///< the SDK's tag
};

/// What the chat window keeps for the whole run, open or not.
struct TalkWindowState {
    int CURRENTCHANNEL = 0;                ///< the tab shown, 0 while the window is closed
    std::array<int64_t, 3> CURTALKTIME{};  ///< the last attempt, by slot: world, country, private
    std::array<int64_t, 3> LASTTALKTIME{}; ///< the last send that the server took
    bool voiceCancelled = false;
    std::string lastVoiceUrl;
};

/// The chat: five tabs over the chat model, an input under the rules of each channel, and the private partner.
class UITalk : public UIBase {
public:
    static constexpr int ZONGHE_BUTTON_TAG = 12, SYSTEM_BUTTON_TAG = 13, WORLD_BUTTON_TAG = 14,
                         COUNTTRY_BUTTON_TAG = 15, SILIAO_BUTTON_TAG = 16;
    static constexpr size_t MaxRows = 100;

    UITalk();
    void Open(const UITalkArgs& args);
    void Close() override;

    void changeSelectChannel(int tab);
    /// Draws the current tab again, as after blocking or unblocking a player.
    void refreshChannelListView();
    void setSiliaoId(const TalkPartner& partner);
    void refreshSiLiaoNameList();

    static bool getVoiceIsCancel();
    /// The player cannot send voice messages: this sends nothing.
    static void sendVoiceMessage(const VoiceMessage& voice);
    static void setVoiceURL(std::optional<std::string> url);
    void setVoicePlayFinish(int rowIndex);
    Owned<View> creatMsgVoice(std::string filePath, int milliseconds, int rowIndex);

    static TalkWindowState& state();

private:
    engine::ListView& viewOf(int tab) const;
    void drawTab();
    void resetTextFiled();
    void updateTalkMessage(const TalkData& line);
    void appendTo(engine::ListView& view, const TalkData& line);
    void send();
    void showPartners(bool shown);
    void initVoiceMsgInfo(View& row, std::string filePath, int milliseconds, int rowIndex);

    std::array<engine::ListView*, 5> _views{};
    std::array<Button*, 5> _tabButtons{};
    engine::ListView* _curListView = nullptr;
    TextField& _inputText = bind<TextField>("_inputText");
    Button& _siliaoNameButton = bind<Button>("_siliaoNameButton");
    int32_t _siliaoId = 0;
    TalkPartner _siliaoData;
    std::array<TalkPartner, 3> _selectNameList{};
    std::optional<TalkPartner> _chosenBeforeOpen;
    int _playVoiceIndex = 0;
    engine::Handle<> _playingEffect;
};

} // namespace velmora
