#pragma once

#include "server/core/Settings.h"
#include "server/net/HttpServer.h"

#include <mutex>

namespace velmora::server {

class World;

/// What the client fetches over HTTP before it logs in, and the console commands that change it. Nothing here is
/// read from a file by a name that a peer gave.
class WebFiles {
public:
    explicit WebFiles(World& world);

    /// The address under which these files are served, which the version table passes on.
    void setEndpoint(std::string endpoint);

    /// The only member that other threads may call.
    std::optional<std::string> answer(const HttpRequest& request);

    /// Writes the error reports that have come in, and each server list handed out in maintenance, to the server's log.
    void logRequests();

private:
    void addCommands();
    std::string addPatch(const std::map<std::string, std::string>& files);
    void addNotice(const std::string& title, const std::string& text);

    std::optional<std::string> fileOfBuild(std::string_view path) const;
    std::string versionTable() const;
    std::string noticeFile() const;
    std::string serverList() const;

    World& _world;
    const uint16_t _loginPort;

    std::mutex _mutex; ///< for all that follows
    std::string _endpoint;
    std::string _newestBuild;
    bool _maintenance = false;
    /// Handed out since the log last told of them.
    int _maintenanceLists = 0;
    std::vector<std::string> _patches;
    std::vector<std::string> _notices; ///< each as it stands in the file
    std::vector<SettingsSection> _servers;
    std::vector<HttpRequest> _clientErrors;
};

} // namespace velmora::server
