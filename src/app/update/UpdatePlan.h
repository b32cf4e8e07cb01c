#pragma once

#include "app/update/VersionFiles.h"

namespace velmora {

/// The packages that this start has to fetch, in their order: the resource parts that a first install on iOS lacks,
/// then the patches. It goes on from the counters in the settings store, and keeps them up to date.
class UpdatePlan {
public:
    explicit UpdatePlan(const UpdateVersionTable& table);

    bool complete() const { return _curVersion >= _maxVersion; }
    /// Of the next package.
    std::string packageUrl() const;
    void packageInstalled();

    double totalMegabytes() const { return _maxSize; }
    /// Of the whole run, when the next package has arrived so far.
    double percentDone(int packagePercent) const { return double(_curProgress + packagePercent) / _packageNum; }

private:
    /// In place of a patch number, while resource parts are being fetched.
    static constexpr int ResourcePhase = -1;

    int _curVersion; ///< the last patch installed
    int _maxVersion;
    int _obbVersion; ///< the next resource part
    int _packageNum = 0;
    int _curProgress = 0; ///< 100 for each package of this run
    double _maxSize = 0;
};

} // namespace velmora
