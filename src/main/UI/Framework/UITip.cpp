/*
 * Fills and runs a modal message dialog. showConfirm and showMessage open the managed screen,
 * raise it and then set its callbacks, buttons and text, while getInstacne keeps one dialog
 * directly in the scene. Taps on the confirm, cancel and close buttons go through answer, which
 * runs the stored callback and then closes. Close puts the default title, an empty message and no
 * content node back, because the manager parks the screen and shows the same object again.
 */
#include "main/UI/Framework/UITip.h"

#include "engine/Director.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/UISystem.h"

namespace velmora {

using namespace engine;

REGISTER_SCREEN(UIType_TipUI);

namespace {

constexpr auto DefaultTitle = "UI_gg_tishiz_01.png";
constexpr float RightSlot = 300, MiddleSlot = 210;
constexpr float BriefSeconds = 1;
/// The heights of the message's box: alone, over the check box, and over a content node.
constexpr float FullMessage = 136, MessageOverCheckBox = 100, MessageOverContent = 52;

struct StandAloneDialog {
    Handle<UITip> dialog;
};

UITip& openDialog() {
    uiSystem().open(UIType_TipUI, {});
    // Asked again while it shows, it must come over the screens opened since, or the question hides under them.
    uiSystem().raise(UIType_TipUI);
    return *GetUIInstance(UIType_TipUI);
}

} // namespace

UITip::UITip() : UIBase("UITip.csb") {
    onTap(_confirmButton, [this] { answer(_CallBack); });
    onTap(_cancellButton, [this] { answer(_delegate); });
    onTap("_closeButton", [this] { answer(_delegate); });
}

// The service holds a handle and the scene owns the node, so once the dialog is removed the next
// call makes a new one. Open is called by hand here because the screen manager takes no part.
UITip& UITip::getInstacne() {
    auto& dialog = service<StandAloneDialog>().dialog;
    if (!dialog) {
        dialog = director().scene().addChild(make<UITip>(), layer::StandAloneDialog);
        dialog->_standsAlone = true;
        dialog->Open();
    }
    return *dialog;
}

void UITip::Open() {
    // Hides the row again on each open, so showCheckBox has to come after the opening.
    _selectShowNode.setVisible(false);
    arrangeBody();
    popIn();
}

void UITip::Close() {
    _contentNode.removeChildren();
    _checkBoxButton.onChanged({});
    setTitleSprite(DefaultTitle);
    setMessage({}, false);
}

void UITip::popIn() {
    addUIAction("_panelRoot", UIActionType::Pop);
    addUIAction("_bgImage", UIActionType::Fade);
}

void UITip::SetStyle(TipStyle style, std::string_view message, Callback confirmed) {
    _CallBack = std::move(confirmed);
    showButtons(style);
    setMessage(message, false);
}

void UITip::RegisteDelegate(Callback confirmed, std::optional<std::string_view> content, Callback cancelled) {
    _CallBack = std::move(confirmed);
    _delegate = std::move(cancelled);
    showButtons(TipStyle::ConfirmAndCancel);
    if (content) setMessage(*content, true);
}

void UITip::showButtons(TipStyle style) {
    _confirmButton.setVisible(style != TipStyle::Brief);
    _confirmButton.setX(style == TipStyle::ConfirmOnly ? MiddleSlot : RightSlot);
    _cancellButton.setVisible(style == TipStyle::ConfirmAndCancel);
    // Puts the default title back, so a custom one must be set after SetStyle or RegisteDelegate.
    setConfirmBtnName();
    // Without this, the timer of an earlier Brief message would close the one that replaces it.
    _selfClose.stop();
    if (style == TipStyle::Brief) _selfClose = after(BriefSeconds, [this] { CloseSelf(); });
}

void UITip::setMessage(std::string_view message, bool marked) {
    _content.clear();
    if (marked)
        addMarkedText(_content, message);
    else
        _content.addText(message);
}

void UITip::setContentNode(Owned<Node> node) {
    _contentNode.removeChildren();
    _contentNode.addChild(std::move(node));
    arrangeBody();
}

void UITip::showCheckBox(std::function<void(bool)> changed) {
    _selectShowNode.setVisible(true);
    _checkBoxButton.setChecked(false);
    onEvent(_checkBoxButton, std::move(changed));
    arrangeBody();
}

// A content node wins over the check box: with both, height is first 100 and then 52.
void UITip::arrangeBody() {
    float height = _selectShowNode.visible() ? MessageOverCheckBox : FullMessage;
    if (!_contentNode.children().empty()) height = MessageOverContent;
    _content.setBox({_content.size().width, height});
}

// A dialog lifted this way is no longer a child of the UI root, so UISystem::raise stops
// reordering it.
void UITip::setLocalZOrder() {
    if (auto self = detach()) director().scene().addChild(std::move(self), layer::LiftedDialog);
    popIn();
}

// The callback comes by value, so clearing both members cannot destroy the one that was passed in.
void UITip::answer(Callback callback) {
    notify(std::move(callback));
    _CallBack = _delegate = {};
    CloseSelf();
}

void UITip::CloseSelf() {
    if (_standsAlone) remove();
    CloseUI(UIType_TipUI, Closing::AtOnce);
}

UITip& showConfirm(std::string_view question, Callback confirmed, Callback cancelled) {
    UITip& dialog = openDialog();
    dialog.RegisteDelegate(std::move(confirmed), question, std::move(cancelled));
    return dialog;
}

UITip& showMessage(std::string_view message, Callback confirmed) {
    // Going through showConfirm clears a cancel callback left by an earlier question, which
    // SetStyle alone would keep.
    UITip& dialog = showConfirm({}, {});
    dialog.SetStyle(TipStyle::ConfirmOnly, message, std::move(confirmed));
    return dialog;
}

} // namespace velmora
