#pragma once

#include "main/Config/TableDataManager.h"
#include "protocol/messages/Units.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::test {

/// The demo lord in the game, and a look into his state on the server.
class ArmyRun : public ServerRun {
protected:
    /// Runs `change` on the lord in a transaction of its own, as a console command would.
    void change(const std::function<void(server::Lord&)>& change, int32_t uid = 0) {
        world().transact([&] {
            server::Lord lord({world(), uid ? uid : demo.uid()});
            change(lord);
        });
    }
    template <class Result>
    Result read(const std::function<Result(server::Lord&)>& reading) {
        Result result{};
        change([&](server::Lord& lord) { result = reading(lord); });
        return result;
    }
    int32_t value(PlayerValueType type) {
        return read<int32_t>([&](server::Lord& lord) { return lord.value(type); });
    }
    int64_t count(int32_t itemId) {
        return read<int64_t>([&](server::Lord& lord) { return lord.count(itemId); });
    }
    std::optional<server::Unit> unit(int32_t armyId) {
        return read<std::optional<server::Unit>>([&](server::Lord& lord) -> std::optional<server::Unit> {
            if (!lord.owns(armyId)) return std::nullopt;
            return lord.unit(armyId);
        });
    }
    void command(const std::string& line) { world().runCommand(line); }

    /// The ids of the frames since the last request, the reply last.
    std::vector<int32_t> frameIds() {
        std::vector<int32_t> ids;
        for (const auto& frame : demo.frames())
            ids.push_back(frame.id);
        return ids;
    }

    /// Heroes of a quality that the demo lord lacks: first forms, which the tavern offers, or last forms.
    static std::vector<int32_t> spareHeroes(int quality, bool firstForms = true) {
        const TableDataManager& tables = installedTables();
        std::set<int> laterForms;
        for (const ChangeRow& step : tables._ChangeDataManager)
            laterForms.insert(step.newid);
        std::vector<int32_t> heroes;
        for (const CharacterRow& row : tables._CharacterDataManager)
            if (row.isHero() && row.type1 != CharacterRow::NoFamily && row.quality == quality &&
                (firstForms ? !laterForms.contains(row.id) : !tables.nextStep(row.id)) && !DemoHeroes.contains(row.id))
                heroes.push_back(row.id);
        return heroes;
    }

    static inline const std::set<int32_t> DemoHeroes{5444, 5447, 5449, 5455, 5515, 5642, 5487, 5563};

    Visitor demo = logIn();
};

} // namespace velmora::test
