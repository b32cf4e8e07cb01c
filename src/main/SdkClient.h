#pragma once

#include "engine/scene/Handle.h"
#include "main/libs/QSdk.h"

namespace velmora {

/// Gives the channel SDK's wrapper the models and the screens that it needs.
class SdkClient final : public QSdk::Client {
public:
    QSdk::Role role() const override;
    void exitGame() override;
    void endApp() override;
    void returnToLogin() override;
    void setBlocked(bool blocked) override;

private:
    engine::Handle<> _blocker;
};

} // namespace velmora
