/*
 * Lets the player pick a server and reports its id through the callback given to Open. listed
 * turns the servers into numbered rows, and fill draws both those rows and the current server
 * above them. The rows must be set before showCurrent, which takes the current server's number
 * from them.
 */
#include "main/UI/Login/UIServerSelect.h"

#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "main/UI/Framework/Prelude.h"
#include "platform/Host.h"

namespace velmora {
namespace {

struct NumberedServer {
    ServerListEntry entry;
    /// 0 shows no number.
    int number = 0;
};

/// The servers that may be listed, the last first.
std::vector<NumberedServer> listed(const ServerList& servers) {
    int number = isDolmEdition() && platform::isIos() ? 0 : 1;
    std::vector<NumberedServer> rows;
    // Hidden servers use up no number. Of A, hidden B and C, A gets 1 and C gets 2, and the
    // reversal then puts C on top. Where counting starts at 0, A shows no number and C gets 1.
    for (const ServerListEntry& server : servers)
        if (server.state != ServerState::Hidden) rows.push_back({server, number++});
    std::ranges::reverse(rows);
    return rows;
}

std::optional<std::string_view> stateName(const ServerListEntry& server) {
    // Tested before the state, so a recommended server bears this picture even when it is full or
    // under maintenance.
    if (server.recommended || server.state == ServerState::New) return "UI_dl_tuijian";
    switch (server.state) {
    case ServerState::Free: return "UI_dl_kongxian";
    case ServerState::Full: return "UI_dl_huobao";
    case ServerState::Maintenance: return "UI_dl_weihu";
    // A hidden server can still get here as the current one, and then has no picture.
    default: return std::nullopt;
    }
}

} // namespace

/// The chosen server above a grid of all of them. It closes through a choice.
class UIServerSelect : public UIBase {
public:
    UIServerSelect() : UIBase("UIServerList.csb") {}
    void Open(const UIServerSelectArgs& args);

private:
    void showCurrent(const UIServerSelectArgs& args);
    void fill(View& cell, const NumberedServer& server);

    List<NumberedServer> _servers{bind<TableView>("_pageView"), "ServerItem.csb",
                                  [this](View& cell, const NumberedServer& server) { fill(cell, server); }};
    View& _lastServer = bind("_lastServerNode").add<View>("ServerItem.csb");
    std::function<void(int id)> _chosen;
};

REGISTER_SCREEN(UIType_Server, {.servers = {{1, "桃园结义", {}, ServerState::Free, true},
                                            {2, "群雄逐鹿", {}, ServerState::Full},
                                            {3, "官渡烽烟", {}, ServerState::Maintenance},
                                            {4, "三顾茅庐", {}, ServerState::Free},
                                            {5, "赤壁鏖兵", {}, ServerState::New}},
                                .currentId = 2});

void UIServerSelect::Open(const UIServerSelectArgs& args) {
    _chosen = args.chosen;
    _servers.showFromTop(listed(args.servers));
    showCurrent(args);

    // With nothing to choose there would be no way out.
    setShown("_closeButton", _servers.rows().empty() && !_lastServer.visible());
    onTap("_closeButton", [this] { closeUI(); });
}

void UIServerSelect::showCurrent(const UIServerSelectArgs& args) {
    const auto current =
        std::ranges::find_if(args.servers, [&](const auto& entry) { return entry.id == args.currentId; });
    const bool found = current != args.servers.end();
    _lastServer.setVisible(found);
    setShown("_noServerText", !found);
    if (!found) return;

    const auto& rows = _servers.rows();
    const auto row = std::ranges::find(rows, current->id, [](const NumberedServer& server) { return server.entry.id; });
    // A current server that is hidden has no row, so it is drawn from its entry with number 0,
    // which hides the tag.
    fill(_lastServer, row != rows.end() ? *row : NumberedServer{*current});
}

void UIServerSelect::fill(View& cell, const NumberedServer& server) {
    cell.setShown("_serverTag", server.number != 0);
    cell.setText("_serverTag", formatText("%d服", server.number));
    cell.setText("_serverName", server.entry.name);
    cell.setShown("_newServerImage", server.entry.state == ServerState::New);
    const auto picture = stateName(server.entry);
    cell.setShown("_stateImage", picture.has_value());
    if (picture) cell.setImage("_stateImage", _TP("ui/denglu", *picture));

    // The id is captured by value, so the handler does not depend on the row, which may be a
    // temporary.
    cell.onTap("_serverButton", [this, id = server.entry.id] {
        closeUI();
        // Taking the callback out empties _chosen, so one opening reports at most one choice. The
        // screen is closed before the receiver acts on the id.
        if (const auto chosen = std::exchange(_chosen, {})) chosen(id);
    });
}

} // namespace velmora
