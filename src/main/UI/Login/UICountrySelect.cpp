/*
 * Lets the player pick a country and a name, then registers the lord. Picking a country writes it
 * to the session, restyles all the buttons and brings in the ruler's figure. Confirming checks the
 * name, stores it in the session and sends the registration with the credentials held by the login
 * screen, which must therefore exist. Buttons are tagged from 1, so a tag's entry in Choices is at
 * tag - 1.
 */
#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Login/UILogin.h"
#include "protocol/Letters.h"
#include "protocol/messages/Login.h"

namespace velmora {
namespace {

struct Choice {
    int country;
    /// In the names of its nodes and pictures; empty for the choice by chance.
    std::string_view name;
    // Names the layout of the full figure; 0 shows _roleImage in its place.
    int ruler;
};

/// In the order of the buttons.
constexpr Choice Choices[] = {{1, "wei", 5695}, {0, "shu", 5642}, {2, "wu", 5693}, {msg::Register::AnyCountry, {}, 0}};
constexpr int ChoiceCount = std::ssize(Choices);
// The tag of the last entry in Choices, and so tied to the order there.
constexpr int COUNTRY_RANDOMBUTTON_TAG = 4;

constexpr float UnchosenScale = 0.8f;
constexpr float RoleEntrySeconds = 0.3f;
constexpr Vec2 RoleDrop{0, 50};
constexpr float RegisterPatience = 2;
constexpr auto MaxNameLetters = ptrdiff_t(msg::Register::MaxLordNameLetters);
constexpr size_t MaxNameBytes = msg::Register::MaxLordNameBytes;

std::string getRandomName() {
    std::string name;
    for (const std::string& part : tables().randomNameParts(engine::rng()))
        name += _T(part);
    return name;
}

// Applies both limits, bytes and letters. In UTF-8 the continuation bytes have 10 as their top
// bits, so only the other bytes are counted: a three-byte character followed by "a" has four bytes
// but two letters.
bool isTooLong(std::string_view name) {
    const auto startsLetter = [](char byte) { return (byte & 0xC0) != 0x80; };
    return name.size() > MaxNameBytes || std::ranges::count_if(name, startsLetter) > MaxNameLetters;
}

} // namespace

/// Makes a lord, with a country and a name, for the account of the login screen's last attempt.
class UICountrySelect : public UIBase {
public:
    UICountrySelect();
    void Open();

private:
    void setSelectCountry(int tag);
    void showButton(int tag, bool chosen);
    void runRoleAnim(int tag);
    void submit();
    void onRegistered(int32_t result);

    Layout& _content = layout().addChild(createCsbBind(_TC("T_dl_xuanzeguojia")));
    TextField& _inputText = bind<TextField>("_inputText");
    Node& _roleNode = bind("_roleNode");
    Node& _rulerNode = bind("_rulerNode");
    std::optional<int> _curSelectCountryTag;
    /// Runs while a request is under way.
    engine::ActionHandle _registerState;
};

REGISTER_SCREEN(UIType_Country);

UICountrySelect::UICountrySelect() : UIBase("UICountry.csb") {
    _content.play("animation0");
    _inputText.setString(getRandomName());
    setImage("_roleImage", fmt::format("meishu/ui/xuanguo/UI_xg_{}juese4.png", isTwEdition() ? "tw" : ""));
    for (int tag = 1; tag <= ChoiceCount; ++tag) {
        onTap(fmt::format("_selectCountryBtn{}", tag), [this, tag] { setSelectCountry(tag); });
        auto effect = createCsbBind(_TC(fmt::format("T_dl_xuanzeguojiatx_{}", tag)));
        // showButton finds the effect by this name, so it has to be in place before Open makes the
        // first selection.
        effect->setName(fmt::format("_selectEffect{}", tag));
        // The rulers' names are drawn, so the tw edition shows its own pictures of them.
        auto& caption = bind<engine::Sprite>(fmt::format("_textImage{}", tag));
        caption.setImage(_TP("ui/xuanguo", fmt::format("caption_{}", tag)));
        caption.addChild(std::move(effect)).setPosition(caption.size().center());
    }
    // A lord's name shows where chat lines do, and takes the letters that they may hold.
    _inputText.setAccepted(protocol::isDrawn);
    onTap("_nameRandomButton", [this] { _inputText.setString(getRandomName()); });
    onTap("_confirmButton", [this] { submit(); });
}

void UICountrySelect::Open() {
    // An empty tag differs from every button's, so the figure's entry plays on each opening, even
    // if the same button was chosen last time.
    _curSelectCountryTag.reset();
    setSelectCountry(COUNTRY_RANDOMBUTTON_TAG);
}

void UICountrySelect::setSelectCountry(int tag) {
    session().g_CountryID = Choices[tag - 1].country;
    for (int button = 1; button <= ChoiceCount; ++button)
        showButton(button, button == tag);
    // The exchange yields the former tag. Tapping the chosen button again restyles the buttons but
    // does not replay the figure's entry.
    if (std::exchange(_curSelectCountryTag, tag) != tag) runRoleAnim(tag);
}

void UICountrySelect::showButton(int tag, bool chosen) {
    bind(fmt::format("_banner{}", tag)).setScale(chosen ? 1 : UnchosenScale);
    // The choice by chance has no name and so no picture to swap.
    if (const auto name = Choices[tag - 1].name; !name.empty())
        setImage(fmt::format("_{}Image", name), _TP("ui/xuanguo", fmt::format("UI_xg_{}_{}", name, chosen ? 2 : 1)));

    auto& effect = bind<Layout>(fmt::format("_selectEffect{}", tag));
    effect.setVisible(chosen);
    // The first animation plays once and then hands over to the looping one.
    if (chosen) effect.play("animation0", false, [&effect] { effect.play("animation1", true); });
}

void UICountrySelect::runRoleAnim(int tag) {
    const int ruler = Choices[tag - 1].ruler;
    setImage("_quanImage", fmt::format("meishu/ui/xuanguo/UI_xg_guangquan_{}.png", tag));
    setShown("_roleImage", ruler == 0);
    _rulerNode.removeChildren();
    if (ruler != 0)
        _rulerNode.addChild(createCsbBind(fmt::format("csb/quanshenxiang/{}.csb", ruler))).play("animation0", true);

    // Ends an entry still under way, which would otherwise move and fade the node together with
    // the new one when buttons are tapped quickly.
    _roleNode.stopActions();
    _roleNode.setPosition(RoleDrop);
    _roleNode.setOpacity(0);
    _roleNode.run(act::parallel(act::fadeIn(RoleEntrySeconds), act::moveTo(RoleEntrySeconds, {}, ease::sineOut)));
}

// The first failing check gives its tip and ends the attempt. Only a forbidden word clears the
// field; a name too long or blank stays there to be edited.
void UICountrySelect::submit() {
    const std::string name = _inputText.string();
    if (tables().hasSensitiveWord(name)) {
        _inputText.setString("");
        return CreateTipAction("包含违规字符");
    }
    if (isTooLong(name)) return CreateTipAction("玩家名字太长");
    if (protocol::faultOf(name) == protocol::TextFault::Blank) return CreateTipAction("请输入玩家名字");
    // Holds back further taps until the reply comes or two seconds have passed, so a reply that
    // never arrives does not lock the button.
    if (_registerState.running()) return;

    session().g_PlayerName = name;
    _registerState = run(act::delay(RegisterPatience));
    SendRegisterMsg(GetUIInstance(UIType_LoginUI)->credentials(), whileOpen(),
                    [this](int32_t result) { onRegistered(result); });
}

// Any reply ends the wait, so another name can be tried at once. A taken name keeps the screen
// open, while a taken account closes it, since no other name would help.
void UICountrySelect::onRegistered(int32_t result) {
    _registerState.stop();
    if (result == PacketState::LordNameTaken) {
        CreateTipAction("此昵称已存在！");
    } else if (result == PacketState::AccountTaken || result == PacketState::AccountReserved) {
        CreateTipAction("用户名已存在， 请重新注册");
        closeUI(Closing::AtOnce);
    }
}

} // namespace velmora
