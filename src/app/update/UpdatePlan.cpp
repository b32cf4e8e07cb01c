/*
 * Works out which packages are still to be fetched and keeps the place in that sequence. The
 * constructor counts and sizes them from the stored counters, `packageUrl` names the next one, and
 * `packageInstalled` moves on and stores the new place. A restart therefore resumes after the last
 * package recorded.
 */
#include "app/update/UpdatePlan.h"

#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "engine/services/KeyValueStore.h"
#include "platform/Host.h"

#include <fmt/format.h>

namespace velmora {
namespace {

using engine::store;

constexpr auto PACKAGE_FILE_NAME = "qorb.zip";
constexpr int MAX_OBB_COUNT = 10;

int partCount() {
    return isDolmEdition() ? 1 : MAX_OBB_COUNT;
}

} // namespace

UpdatePlan::UpdatePlan(const UpdateVersionTable& table)
    : _curVersion(std::max(store().getInt(KEY_OF_VERSION), buildSettings().SETUP_CUR_VERSION)),
      _maxVersion(table.newestPatch), _obbVersion(std::max(store().getInt(KEY_OF_RESOURCE_PART), 1)) {
    // Counted before `_curVersion` may become `ResourcePhase`; from -1 the loop would take in
    // number 0, which is the size of the resource parts.
    for (int patch = _curVersion + 1; patch <= _maxVersion; ++patch) {
        ++_packageNum;
        _maxSize += table.sizeOf(patch);
    }
    if (platform::isIos() && _curVersion == 0 && _obbVersion <= partCount()) {
        // With 10 parts and part 4 next, 7 are left, and 7/10 of the parts' total size is added.
        const int partsLeft = partCount() - _obbVersion + 1;
        _curVersion = ResourcePhase;
        _packageNum += partsLeft;
        _maxSize += table.sizeOf(0) * partsLeft / partCount();
    }
}

std::string UpdatePlan::packageUrl() const {
    const std::string& server = config().endpoints.packageServer;
    if (_curVersion == ResourcePhase)
        return fmt::format("{}/{}{}.zip", server, isDolmEdition() ? "app" : "obb", _obbVersion);
    return fmt::format("{}/{}/{}/{}", server, buildSettings().SETUP_VERSION, _curVersion + 1, PACKAGE_FILE_NAME);
}

void UpdatePlan::packageInstalled() {
    if (_curVersion == ResourcePhase && _obbVersion < partCount()) {
        ++_obbVersion;
    } else {
        // After the last part this turns -1 into 0, so that patch 1 comes next. The part counter
        // goes past the end, to 11 for 10 parts, which keeps the next start from entering the
        // resource phase again.
        ++_curVersion;
        _obbVersion = partCount() + 1;
    }
    _curProgress += 100;
    store().setInt(KEY_OF_RESOURCE_PART, _obbVersion);
    store().setInt(KEY_OF_VERSION, _curVersion);
}

} // namespace velmora
