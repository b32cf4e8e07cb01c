#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/RichText.h"
#include "main/UI/Framework/GuideScreen.h"
#include "main/UI/Framework/UIBase.h"

namespace velmora {

enum class TipStyle {
    ConfirmAndCancel,
    ConfirmOnly,
    /// No buttons; the dialog closes itself after a second.
    Brief,
};

/// The one modal dialog for messages and questions. Setting it up while it shows replaces what it shows, and brings it
/// over the screens opened since.
///
/// A callback runs before the dialog closes, so one that wants the dialog again must wait for the next frame. The
/// close button acts as cancel.
class UITip : public UIBase, public guide::GuideScreen {
public:
    UITip();

    /// Shows a second dialog that stands above everything and outside the screen manager, until a button is pressed.
    static UITip& getInstacne();

    void Open();

    /// Keeps the cancel callback.
    void SetStyle(TipStyle style, std::string_view message, engine::Callback confirmed = {});
    /// Continues the message in another colour, as for the name of an item.
    void addToMessage(std::string_view text, engine::Color color) { _content.addText(text, color); }
    /// Shows both buttons. Text between two "@" is red; without `content` the message stays.
    void RegisteDelegate(engine::Callback confirmed, std::optional<std::string_view> content = {},
                         engine::Callback cancelled = {});

    /// Its confirm button, while the dialog is open.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) const {
        if (name != "_confirmButton" || !isOpen()) return {};
        return engine::Handle<engine::Widget>(_confirmButton);
    }
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        return std::as_const(*this).guideTarget(name);
    }

    // These last until the dialog closes.
    void setConfirmBtnName(std::string_view title = "确定") { _confirmButton.setTitleText(title); }
    void setTitleSprite(std::string_view image) { _titleImage.setImage(image); }
    /// The node's origin is the middle of the space below the message.
    void setContentNode(engine::Owned<engine::Node> node);
    /// Shows the row "不再提示", unticked.
    void showCheckBox(std::function<void(bool checked)> changed = {});
    bool checked() const { return _checkBoxButton.checked(); }
    /// Lifts the dialog out of the screens, over the pop-ups and the waiting indicator.
    void setLocalZOrder();

    void CloseSelf();

private:
    void Close() override;
    void answer(engine::Callback callback);
    void showButtons(TipStyle style);
    void setMessage(std::string_view message, bool marked);
    void arrangeBody();
    void popIn();

    engine::Sprite& _titleImage = bind<engine::Sprite>("_titleImage");
    engine::RichText& _content = bind<engine::RichText>("_content");
    engine::Node& _contentNode = bind("_contentNode");
    engine::Node& _selectShowNode = bind("_selectShowNode");
    engine::CheckBox& _checkBoxButton = bind<engine::CheckBox>("_checkBoxButton");
    engine::Button& _confirmButton = bind<engine::Button>("_confirmButton");
    engine::Button& _cancellButton = bind<engine::Button>("_cancellButton");

    engine::Callback _CallBack;
    engine::Callback _delegate;
    engine::ActionHandle _selfClose;
    bool _standsAlone = false;
};

/// Opens the dialog with a question. In a view, use `View::confirm`, whose callbacks end with the view.
UITip& showConfirm(std::string_view question, engine::Callback confirmed, engine::Callback cancelled = {});

/// Opens the dialog with a message and the confirm button alone.
UITip& showMessage(std::string_view message, engine::Callback confirmed = {});

} // namespace velmora
