#pragma once

#include "app/update/UpdatePlan.h"
#include "engine/scene/Handle.h"

namespace velmora {

class Popup;
namespace engine {
struct HttpResponse;
}

/// The hot update: asks the version server what is new, and installs it. It runs ahead of the screen manager and the
/// tables, and shows itself only when it has something to say.
class UIUpdateLayer {
public:
    /// `upToDate` runs when the files on the search paths are final, and never when the update cannot be made.
    void Open(engine::Callback upToDate);

private:
    using Answered = void (UIUpdateLayer::*)(const engine::HttpResponse&);

    void createHttp(const std::string& path, Answered handler);
    void onNewestBuild(const engine::HttpResponse& response);
    void onVersionTable(const engine::HttpResponse& response);
    void onNotices(const engine::HttpResponse& response);

    void nextVersion();
    void onProgress(int percent);
    void onDownloaded(const engine::HttpResponse& response);
    void onError(std::string_view reason);
    void onSuccess();
    void Close();

    /// Shows the screen, if it is not on display yet.
    Popup& screen();
    void showDialog(std::string_view message, engine::Callback confirmed);

    engine::Callback _upToDate;
    std::optional<UpdatePlan> _plan;
    engine::Handle<Popup> _screen;
    engine::Scope _scope;
};

} // namespace velmora
