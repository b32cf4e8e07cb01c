#pragma once

#include "engine/base/FileIo.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <gmock/gmock.h>
#include <map>

namespace velmora::test {

/// For a journey with checks between its steps that no command can make.
class PlayedRun : public testing::Test {
protected:
    /// Launches the client on an empty home, beside a fresh server.
    void start(ClientOptions options = {}) {
        _rig.reset();
        options.home = _home.emplace().path();
        _rig.emplace(std::move(options));
    }

    void play(std::string_view journey) {
        drive::Player player(*_rig, _home->path());
        for (const drive::Step& step : drive::parseJourney("test", journey))
            player.play(step);
    }

    /// The running client and server, and their clock.
    drive::Rig& rig() { return *_rig; }

    /// The contents of every file that the client has written, by path.
    std::map<std::string, std::string> filesOfHome() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_home->path()))
            if (entry.is_regular_file()) files[entry.path()] = engine::readFile(entry.path());
        return files;
    }

private:
    std::optional<TempFolder> _home;
    std::optional<drive::Rig> _rig;
};

} // namespace velmora::test
