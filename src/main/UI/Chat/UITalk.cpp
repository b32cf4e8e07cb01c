/*
 * Runs the chat window: it switches tabs, draws lines from the chat model, sends the player's text
 * and plays voice rows. Picking a tab records it in the shared TalkWindowState and redraws its
 * list from the model a moment later, while lines arriving meanwhile are appended to the lists
 * they concern. Sending passes a chain of checks, echoes a private line at once and waits for the
 * server's reply before clearing the input. The shared state outlives a closing of the window, and
 * the voice callbacks reach it through static methods.
 */
#include "main/UI/Chat/UITalk.h"

#include "engine/base/Clock.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Background.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "platform/Host.h"
#include "platform/VoiceSdk.h"
#include "protocol/Letters.h"
#include "protocol/messages/Social.h"

#include <cmath>

namespace velmora {

REGISTER_SCREEN(UIType_TalkUI);

namespace {

constexpr int LowestSpeakingLevel = msg::ChatSend::LowestLevel;
constexpr float InputWidth = 336, PartnerRoom = 110;
constexpr std::string_view TabNames[] = {"_zongheButton", "_systemButton", "_worldButton", "_countryButton",
                                         "_siliaoButton"};
constexpr std::string_view ViewNames[] = {"_zongheListView", "_systemListView", "_worldListView", "_countryListView",
                                          "_siliaoListView"};
constexpr std::string_view RecordingEffect = "csb/texiao/ui/T_zjm_liaotiananniu_1.csb";
constexpr std::string_view PlayingEffect = "csb/texiao/ui/T_zjm_liaotiananniu_2.csb";

// Tag 12 gives place 0 and 16 gives 4. A smaller tag would wrap to a huge number, so a tab must be
// known to be in range, or the array be read with at() as in viewOf.
size_t placeOf(int tab) {
    return size_t(tab - UITalk::ZONGHE_BUTTON_TAG);
}

void scrollToEnd(ListView& view) {
    view.scrollToPercent(100, 0.1f);
}

// Counts rows, not lines: a header and its content are two, so 100 rows hold 50 lines when all of
// them have content.
void keepNewest(ListView& view) {
    while (view.itemCount() > UITalk::MaxRows)
        view.removeItem(0);
}

} // namespace

TalkWindowState& UITalk::state() {
    return engine::service<TalkWindowState>();
}

UITalk::UITalk() : UIBase("UITalk.csb") {
    for (int tab = ZONGHE_BUTTON_TAG; tab <= SILIAO_BUTTON_TAG; ++tab) {
        const size_t place = placeOf(tab);
        _views[place] = &bind<ListView>(ViewNames[place]);
        _tabButtons[place] = &bind<Button>(TabNames[place]);
        _tabButtons[place]->setTag(tab);
        onTap(*_tabButtons[place], [this, tab] { changeSelectChannel(tab); });
    }
    _curListView = _views[0];
    _inputText.setTag(17);
    _inputText.setMaxLength(50);
    _inputText.setAccepted(protocol::isDrawn);
    _inputText.onFocusChanged([this](bool focused) {
        if (focused) setShown("_showText", false);
    });
    _siliaoNameButton.setTag(18);
    onTap("_sendButton", [this] { send(); });
    onTap("_talkButton", [] {
        // The system tab stays silent here, as nobody can speak in it.
        if (state().CURRENTCHANNEL != SYSTEM_BUTTON_TAG) CreateTipAction("暂未开放");
    });
    onTap("_closeButton", [this] {
        showPartners(false);
        closeUI();
    });
    onTap("_maskPanel", [this] {
        showPartners(false);
        closeUI();
    });
    onTap("_talkPanel", [this] { showPartners(false); });
    onTap(_siliaoNameButton, [this] { showPartners(true); });
    for (int slot = 1; slot <= 3; ++slot) {
        auto& button = bind<Button>(fmt::format("_siliaoNameBtn{}", slot));
        button.setTag(20 + slot);
        onTap(button, [this, slot] {
            const TalkPartner& chosen = _selectNameList.at(size_t(slot - 1));
            // An id of 0 marks a button that has no partner yet.
            if (chosen.id == 0) return;
            _siliaoId = chosen.id;
            _siliaoData = chosen;
            _siliaoNameButton.title().setVerbatim(chosen.name);
        });
    }
    // The chat-line menu and the friends screen choose a partner right after asking to open the window, which may
    // open only after its transition.
    AddEvent(GameEvent_PrivateTalkChosen, lifetime(), [this](const TalkData& line) {
        const TalkPartner partner{line.uid, line.name, line.country, line.vip};
        if (!isOpen()) {
            _chosenBeforeOpen = partner;
            return;
        }
        // The partner is set first because changeSelectChannel returns at once when the private
        // tab is already shown.
        setSiliaoId(partner);
        changeSelectChannel(SILIAO_BUTTON_TAG);
    });

    for (const auto file : {RecordingEffect, PlayingEffect})
        if (Animation* effect = CreateAnimation(*this, file, "animation0", {.position = {480, 270}, .loop = true}))
            effect->setVisible(false);
}

// Clears the chosen partner but leaves _selectNameList, so partners already on the name buttons
// can be picked again.
void UITalk::Open(const UITalkArgs& args) {
    _siliaoId = 0;
    _siliaoData = {};
    _siliaoNameButton.setTitleText("选择对象");
    _playVoiceIndex = 0;
    _curListView = _views[0];
    addEvent(GameEvent_UITalkUpdate_Succeed, [this](const TalkData& line) { updateTalkMessage(line); });
    addEvent(GameEvent_BlockListChanged, [this] { refreshChannelListView(); });
    addUIAction("_topPanel", UIActionType::Pop);
    // A partner chosen before opening wins over the requested tab. The exchange empties the field,
    // so the choice counts for one opening.
    if (const auto chosen = std::exchange(_chosenBeforeOpen, std::nullopt)) {
        setSiliaoId(*chosen);
        changeSelectChannel(SILIAO_BUTTON_TAG);
    } else if (args.tab != state().CURRENTCHANNEL) {
        changeSelectChannel(args.tab);
    }
}

void UITalk::Close() {
    showPartners(false);
    // Zero differs from all tab tags, so the next Open does not take its tab for the one already
    // shown, and a drawTab still waiting does nothing.
    state().CURRENTCHANNEL = 0;
}

ListView& UITalk::viewOf(int tab) const {
    return *_views.at(placeOf(tab));
}

void UITalk::changeSelectChannel(int tab) {
    if (tab == state().CURRENTCHANNEL) return;
    // Lines of blocked players leave the model before the tab is drawn from it.
    for (const int32_t blocked : GetPlayer()._blackList)
        GetTalkDataManager().removeTalkData(blocked);
    for (size_t place = 0; place < _views.size(); ++place) {
        _views[place]->setVisible(false);
        scrollToEnd(*_views[place]);
        _tabButtons[place]->setImages("#UI_lt_pindao_1.png", "#UI_lt_pindao_2.png");
    }
    // Past this check placeOf gives 0 to 4, so the arrays below can be indexed directly.
    if (tab < ZONGHE_BUTTON_TAG || tab > SILIAO_BUTTON_TAG) return;
    const size_t place = placeOf(tab);
    _views[place]->setVisible(true);
    _tabButtons[place]->setImages("#UI_lt_pindao_2.png", "#UI_lt_pindao_2.png");
    _curListView = _views[place];
    state().CURRENTCHANNEL = tab;
    resetTextFiled();
    // drawTab reads the current tab when it runs, not the one picked here. After two quick changes
    // both calls draw the later tab.
    after(0, [this] { drawTab(); });
}

void UITalk::drawTab() {
    if (state().CURRENTCHANNEL == 0) return;
    ListView& view = *_curListView;
    // Voice rows and hidden country lines break the rows' fixed places, so the tab is drawn afresh.
    view.clearItems();
    for (const TalkData& line : linesOf(TalkTab(state().CURRENTCHANNEL)))
        createTalkMsgInfo(line, view);
    keepNewest(view);
    scrollToEnd(view);
}

// Hidden tabs are emptied too. They are filled from the model again when changeSelectChannel next
// picks them.
void UITalk::refreshChannelListView() {
    for (ListView* view : _views)
        view->clearItems();
    drawTab();
}

// Serves both a change of tab and a successful send: it empties the input, brings back the hint
// and lays the field out for the current tab.
void UITalk::resetTextFiled() {
    const int tab = state().CURRENTCHANNEL;
    _inputText.setString("");
    _inputText.setTouchable(tab != SYSTEM_BUTTON_TAG);
    setShown("_showText", true);
    setText("_showText", tab == SYSTEM_BUTTON_TAG ? "系统频道不能发言" : "输入最多50字");
    const bool inPrivate = tab == SILIAO_BUTTON_TAG;
    _siliaoNameButton.setVisible(inPrivate);
    // On the private tab the field gives up 110 to the partner button: x goes from 56 to 166 and
    // the width from 336 to 226, so their sum stays 392.
    const float room = inPrivate ? PartnerRoom : 0;
    for (const auto name : {"_inputBg", "_inputText"}) {
        Node& node = bind(name);
        node.setPosition({56 + room, node.position().y});
        node.setSize({InputWidth - room, node.size().height});
    }
    Node& hint = bind("_showText");
    hint.setPosition({70 + room, hint.position().y});
}

void UITalk::appendTo(ListView& view, const TalkData& line) {
    createTalkMsgInfo(line, view);
    keepNewest(view);
    scrollToEnd(view);
}

// Adds rows to the views and leaves the model's lists alone. A system line of type MSGTEXT goes to
// the system, world, country and private tabs; an invitation is also added to world and country.
// Whatever reaches a tab is shown in the combined one as well.
void UITalk::updateTalkMessage(const TalkData& line) {
    if (GetPlayer().hasBlocked(line.uid)) return;
    std::vector<int> tabs;
    switch (line.channel) {
    case gWorldChannel: tabs = {WORLD_BUTTON_TAG}; break;
    case gCountryChannel:
        if (line.country == GetPlayer()._Country) tabs = {COUNTTRY_BUTTON_TAG};
        break;
    case gSiliaoChannel: tabs = {SILIAO_BUTTON_TAG}; break;
    case gSystemChannel:
        tabs = {SYSTEM_BUTTON_TAG};
        if (line.msgType == MSGTEXT)
            tabs.insert(tabs.end(), {WORLD_BUTTON_TAG, COUNTTRY_BUTTON_TAG, SILIAO_BUTTON_TAG});
        break;
    }
    if (isEscortInvitation(line)) tabs.insert(tabs.end(), {WORLD_BUTTON_TAG, COUNTTRY_BUTTON_TAG});
    // A line that no tab took, such as one from another country's channel, stays out of the
    // combined tab too.
    if (tabs.empty()) return;
    for (const int tab : tabs)
        appendTo(viewOf(tab), line);
    appendTo(viewOf(ZONGHE_BUTTON_TAG), line);
}

// The checks run from level to tab, text, partner and waiting time, and the first that fails shows
// its tip and ends the send. Nothing is echoed or requested before all have passed.
void UITalk::send() {
    const int tab = state().CURRENTCHANNEL;
    if (GetPlayer()._Level < LowestSpeakingLevel) return CreateTipAction("10级之后才可发言");
    if (tab == SYSTEM_BUTTON_TAG) return CreateTipAction("系统频道不能发言");
    // Filtered before the test for emptiness, and the filtered text is what is echoed and sent.
    const std::string text = tables().filterSensitiveWords(_inputText.string());
    if (text.empty()) return CreateTipAction("发言不能为空");

    // Slots count from 1 for the config table and from 0 in the time arrays. The combined tab has
    // no channel of its own, so like the country tab it uses slot 2 and the country channel.
    const int slot = tab == WORLD_BUTTON_TAG ? 1 : tab == SILIAO_BUTTON_TAG ? 3 : 2;
    const uint8_t channel = tab == WORLD_BUTTON_TAG    ? gWorldChannel
                            : tab == SILIAO_BUTTON_TAG ? gSiliaoChannel
                                                       : gCountryChannel;
    if (tab == SILIAO_BUTTON_TAG && (_siliaoId == 0 || _siliaoNameButton.title().string().empty()))
        return CreateTipAction("请选择私聊对象");

    const auto index = size_t(slot - 1);
    const auto now = int64_t(engine::wallClock().now());
    state().CURTALKTIME[index] = now;
    // Measured from the last accepted send, not the last attempt, so a refused line does not start
    // a new wait. With a time of 10 and an accepted send at 100, a try at 109 is turned down and
    // one at 110 goes on.
    if (now - state().LASTTALKTIME[index] < tables()._talkDataConfig.at(slot).time)
        return CreateTipAction("您发言太过频繁，请稍后再试");

    // A line that the server will refuse, blank or with a letter that came in without typing, shows no echo.
    if (channel == gSiliaoChannel && protocol::faultOf(text) == protocol::TextFault::None) {
        // The echo bears the partner's name, country and VIP level, because headerOf words a
        // private line to someone else around that name.
        TalkData echo = TalkDataManager::CreateTalk(_siliaoData.id);
        echo.name = _siliaoData.name;
        echo.country = _siliaoData.side;
        echo.vip = _siliaoData.vip;
        echo.channel = gSiliaoChannel;
        echo.text = text;
        auto& talk = GetTalkDataManager();
        // The echo goes into the model as well as the views, since drawTab rebuilds a tab from the
        // model and would otherwise lose it. The oldest lines go first once a list exceeds
        // MaxLines.
        for (auto* list : {&talk._ZongHeList, &talk._SiliaoList}) {
            list->push_back(echo);
            while (list->size() > TalkDataManager::MaxLines)
                list->pop_front();
        }
        appendTo(viewOf(SILIAO_BUTTON_TAG), echo);
        appendTo(viewOf(ZONGHE_BUTTON_TAG), echo);
        DispatchEvent(GameEvent_TalkChange, echo);
    }
    const msg::ChatSend::Request body{
        channel, GetPlayer()._Country, text, 0, 0, channel == gSiliaoChannel ? _siliaoId : 0};
    request<msg::ChatSend>(body, [this, index, now](const msg::ChatSend::Reply& reply) {
        // The server refuses a line that would show nothing, or a letter that no font draws.
        if (reply.result == msg::ChatSend::BlankLine) CreateTipAction("发言不能为空");
        if (reply.result == msg::ChatSend::UndrawnLetter) CreateTipAction("发言含有无法显示的字符");
        // After a refusal the text stays in the input, so the player can correct it and send
        // again.
        if (reply.result != PacketState::Success) return;
        resetTextFiled();
        // Stores the moment of the attempt, not of the reply, so a slow answer does not lengthen
        // the wait.
        state().LASTTALKTIME[index] = now;
    });
}

void UITalk::setSiliaoId(const TalkPartner& partner) {
    _siliaoId = partner.id;
    _siliaoData = partner;
    _siliaoNameButton.title().setVerbatim(partner.name);
}

// Keeps the three partners last added, oldest first: with A, B, C on the buttons, D gives B, C, D.
// A partner already there keeps the same place, so the buttons do not shuffle while a conversation
// goes on.
void UITalk::refreshSiLiaoNameList() {
    if (_siliaoId != 0 &&
        std::ranges::none_of(_selectNameList, [&](const auto& slot) { return slot.id == _siliaoId; })) {
        std::shift_left(_selectNameList.begin(), _selectNameList.end(), 1);
        _selectNameList.back() = _siliaoData;
    }
    for (size_t slot = 0; slot < _selectNameList.size(); ++slot)
        bind<Button>(fmt::format("_siliaoNameBtn{}", slot + 1)).title().setVerbatim(_selectNameList[slot].name);
}

void UITalk::showPartners(bool shown) {
    setShown("_siliaoNameList", shown);
}

bool UITalk::getVoiceIsCancel() {
    return state().voiceCancelled;
}

void UITalk::sendVoiceMessage(const VoiceMessage&) {}

void UITalk::setVoiceURL(std::optional<std::string> url) {
    // No value means the upload gave no address; the earlier one is then kept for rows without a
    // file.
    if (url) state().lastVoiceUrl = std::move(*url);
}

// The index comes from the SDK's tag and may be -1 or out of date. The range, the View type and
// the presence of the sprite are therefore checked before the row is touched.
void UITalk::setVoicePlayFinish(int rowIndex) {
    if (_playingEffect) _playingEffect->setVisible(false);
    if (rowIndex < 0 || size_t(rowIndex) >= _curListView->itemCount()) return;
    if (auto* row = dynamic_cast<View*>(&_curListView->item(size_t(rowIndex)));
        row && row->layout().find("_voiceSprite"))
        row->setShown("_voiceSprite", true);
}

Owned<View> UITalk::creatMsgVoice(std::string filePath, int milliseconds, int rowIndex) {
    auto row = engine::make<View>("UITalkVoiceItem.csb");
    initVoiceMsgInfo(*row, std::move(filePath), milliseconds, rowIndex);
    return row;
}

void UITalk::initVoiceMsgInfo(View& row, std::string filePath, int milliseconds, int rowIndex) {
    constexpr float WidthPerSecond = 40, Widest = 160;
    // Rounded up to whole seconds: 500 ms shows 1 and is 40 wide, 3200 ms shows 4 and is 160 wide,
    // and 5000 ms shows 5 but stays at 160.
    const int seconds = (milliseconds + 999) / 1000;
    auto& bubble = row.bind<Widget>("_voiceImage");
    bubble.setSize({std::min(std::floor(WidthPerSecond * float(seconds)), Widest), bubble.size().height});
    row.setText("_voiceTime", fmt::format("{}'", seconds));
    onTap(bubble, [this, &row, filePath = std::move(filePath), rowIndex] {
        // The game's audio is paused only for a play that is asked for, since only the end of a play resumes it.
        auto& voice = *platform::host().voice;
        const bool playable = !filePath.empty() || !state().lastVoiceUrl.empty();
        if (playable) PauseMusic();
        // Stops whatever is playing before a new play starts, and does so even when this row has
        // nothing to play.
        voice.stopPlayback();
        _playVoiceIndex = rowIndex;
        if (!playable) return;
        // A local file is preferred to the last uploaded address. The row index travels as the
        // tag, which playbackFinished turns back into a number to find the row.
        if (!filePath.empty())
            voice.playFile(filePath, "", std::to_string(rowIndex));
        else
            voice.playUrl(state().lastVoiceUrl);
        row.setShown("_voiceSprite", false);
        // The previous row's effect is removed first, so that _playingEffect follows a single
        // animation, the one setVoicePlayFinish hides.
        if (_playingEffect) _playingEffect.remove();
        if (Animation* effect = CreateAnimation(row.bind("_voicePanel"), PlayingEffect, "animation0", {.loop = true}))
            _playingEffect = Handle<>(*effect);
    });
}

} // namespace velmora
