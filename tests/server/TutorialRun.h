#pragma once

#include "engine/base/FileIo.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Stages.h"
#include "protocol/messages/Units.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::test {

/// A lord registered as every newcomer is, at the opening duel, who then makes the requests that the
/// tutorial's chapters lead him to, in their order. Each chapter ends with the report of the next one.
class TutorialRun : public ServerRun {
protected:
    static constexpr int32_t GiftItem = TutorialGiftItem;
    static constexpr int32_t GiftHero = 5624;
    static constexpr int32_t FinishedStep = guide::FinishedStep;

    /// A hero lent for a battle: the server never hears of him.
    struct Lent {
        int32_t heroId;
        int level;
    };

    void SetUp() override { _lord.emplace(registerLord("novice")); }

    Visitor& lord() { return *_lord; }

    template <class Result>
    Result read(const std::function<Result(const server::Lord&)>& reading) {
        Result result{};
        world().transact([&] { result = reading(server::Lord({world(), lord().uid()})); });
        return result;
    }
    server::LordState state() {
        return read<server::LordState>([](const server::Lord& lord) { return lord.state(); });
    }
    int stagesCleared() {
        return read<int>([](const server::Lord& lord) { return lord.stagesCleared(); });
    }
    int32_t value(PlayerValueType type) { return state().value(type); }
    int64_t count(int32_t itemId) {
        return read<int64_t>([&](const server::Lord& lord) { return lord.count(itemId); });
    }
    /// The server id of a stack.
    uint32_t stackOf(int32_t itemId) {
        for (const auto& [serverId, item] : state().items)
            if (item.tableId == itemId) return serverId;
        return 0;
    }
    std::vector<int32_t> heroes() {
        std::vector<int32_t> ids;
        for (const auto& [id, unit] : state().units)
            if (isHeroId(id)) ids.push_back(id);
        return ids;
    }
    /// The soldier lines of the battle line, in the order of the battle screen's slots.
    std::vector<int32_t> fightingLines() {
        std::vector<int32_t> ids;
        for (const auto& [id, unit] : state().units)
            if (!isHeroId(id) && unit.inBattleLine) ids.push_back(id);
        return ids;
    }
    static const CharacterRow& unitRow(int32_t armyId) { return installedTables()._CharacterDataManager.at(armyId); }
    /// The first technology of a tab of the technology screen.
    static const TechnologyRow& firstOfTab(int tab) {
        // The screen lists a tab's technologies by valtype.
        const TechnologyRow* first = nullptr;
        for (const TechnologyRow& row : installedTables()._TechnologyDataManager)
            if (row.type == tab && (!first || std::pair(row.valtype, row.lv) < std::pair(first->valtype, first->lv)))
                first = &row;
        if (!first) throw engine::Error("tab {} holds no technology", tab);
        return *first;
    }
    /// The souls of a hero that the lord holds, and how many.
    std::pair<uint32_t, int32_t> soulsOf(int32_t heroId) {
        for (const auto& [serverId, item] : state().items) {
            const PropRow& row = installedTables()._PropDataManager.at(item.tableId);
            if (row.isHeroSoul() && row.linkedId() == heroId) return {serverId, item.count};
        }
        return {};
    }

    void expectSuccess(int32_t result, std::string_view what) {
        EXPECT_EQ(result, PacketState::Success)
            << what << ": " << (surroundings.log.empty() ? "" : surroundings.log.back());
    }
    void report(int32_t step) { expectSuccess(lord().ask<msg::Guide>({step}).result, fmt::format("report {}", step)); }

    /// Called between the stage's entry and its end; a fight test plays the battle there.
    virtual void fight(int /*stage*/, int32_t /*seed*/, const std::vector<Lent>& /*lent*/) {}

    void winStage(int stage, const std::vector<Lent>& lent = {}) {
        const auto entry = lord().ask<msg::Stage>({.stageId = StageIdBase + stage});
        expectSuccess(entry.result, fmt::format("entering stage {}", stage));
        fight(stage, entry.seed, lent);
        expectSuccess(lord().ask<msg::StageEnd>({.won = true}).result, fmt::format("winning stage {}", stage));
        EXPECT_EQ(stagesCleared(), stage) << "the stages come in order";
    }

    /// Researches the first technology of a tab and buys its time off.
    void research(int tab) {
        const TechnologyRow& row = firstOfTab(tab);
        expectSuccess(lord().ask<msg::TechResearch>({row.id}).result, fmt::format("research on tab {}", tab));
        if (row.time > 0)
            expectSuccess(lord().ask<msg::TechResearch>({row.id}).result, fmt::format("speed-up on tab {}", tab));
        EXPECT_EQ(state().technologyRows[row.valtype], row.id) << tab;
    }

    /// What the server hears in one chapter, ending with the report of the next.
    void play(int chapter) {
        SCOPED_TRACE(fmt::format("chapter {}", chapter));
        switch (chapter) {
        case 0: break; // the duel and the story are the client's own
        case 1:
            // Fought as level 601 of the prologue, on the first stage's request.
            winStage(1, {{5761, 100}, {5707, 99}, {5734, 98}, {5729, 97}, {5731, 96}});
            break;
        case 2: {
            expectSuccess(lord().ask<msg::Recruit>({msg::Recruit::Tutorial}).result, "the tutorial's recruit");
            _recruited = value(G_VALUE_RECRUIT_INDEX1);
            expectSuccess(lord().ask<msg::HeroEmploy>({_recruited, true}).result, "the hire");
            break;
        }
        case 3: expectSuccess(lord().ask<msg::HeroUse>({_recruited, true}).result, "the hero to fight"); break;
        case 4: winStage(2); break;
        case 5: break; // the soldier screen, only looked at
        case 6: winStage(3, {{5707, 5}}); break;
        case 7: {
            expectSuccess(lord().ask<msg::ForgeRefresh>({msg::ForgeRefresh_Guide}).result, "the tutorial's smelt");
            expectSuccess(lord().ask<msg::ForgeBuy>({0}).result, "the first offer");
            break;
        }
        case 8: {
            const auto forged = stackOf(_forged);
            expectSuccess(lord().ask<msg::EquipUse>({_recruited, int32_t(forged)}).result, "the forged piece worn");
            expectSuccess(lord().ask<msg::TakeOnlineGift>({1}).result, "the online gift");
            expectSuccess(lord().ask<msg::SevenDay>().result, "the first day of seven");
            break;
        }
        case 9: winStage(4, {{5729, 97}}); break;
        case 10: {
            research(4);
            // The line that the research brings, which the chapter then puts into battle.
            const int32_t line = firstOfTab(4).soldiertype;
            // The only line in reserve, so the soldier screen lists it fourth, after those of the battle line.
            std::vector<int32_t> reserves;
            for (const auto& [id, unit] : state().units)
                if (!isHeroId(id) && !unit.inBattleLine) reserves.push_back(id);
            EXPECT_EQ(reserves, std::vector{line});
            expectSuccess(lord().ask<msg::HeroUse>({line, true}).result, "the fourth line to fight");
            break;
        }
        case 11: {
            const int32_t firstBox = StageIdBase + 4;
            expectSuccess(lord().ask<msg::StageBox>({firstBox}).result, "the first box");
            winStage(5, {{5761, 100}});
            break;
        }
        case 12: {
            expectSuccess(lord().ask<msg::UseItem>({int32_t(stackOf(GiftItem)), 1}).result, "the gift opened");
            const auto [souls, held] = soulsOf(GiftHero);
            EXPECT_EQ(held, 10) << "enough for the hero and no more";
            expectSuccess(lord().ask<msg::UseItem>({int32_t(souls), held}).result, "the hero made of souls");
            expectSuccess(lord().ask<msg::HeroUse>({GiftHero, true}).result, "the new hero to fight");
            break;
        }
        case 13: winStage(6, {{5731, 96}}); break;
        case 14: {
            const auto drilled = lord().ask<msg::Train>({{{GiftHero, 1}}});
            expectSuccess(drilled.result, "the drill");
            EXPECT_EQ(drilled.armyIds, std::vector{GiftHero});
            break;
        }
        case 15: {
            winStage(7);
            research(2);
            const int32_t advanced = fightingLines().front();
            expectSuccess(lord().ask<msg::SoldierUp>({advanced}).result, "the soldier advanced");
            break;
        }
        case 16: {
            winStage(8);
            winStage(9);
            // The formation screen's first hero card, with the first shield line of the soldier picker.
            const auto rank = [&](int32_t id) {
                const int quality = unitRow(id).quality;
                return std::tuple(state().units.at(id).inBattleLine, quality == 0 ? 2.5 : quality,
                                  state().units.at(id).level, id);
            };
            const auto ranked = heroes();
            const int32_t hero = *std::ranges::max_element(ranked, {}, rank);
            int32_t soldier = 0;
            for (const auto& [id, unit] : state().units)
                if (!isHeroId(id) && unitRow(id).soldierType == SoldierType_Dun &&
                    (!soldier || unitRow(id).people < unitRow(soldier).people))
                    soldier = id;
            expectSuccess(lord().ask<msg::FormationSave>({{{0, {{hero, soldier, 11, 25}}}}}).result, "the formation");
            break;
        }
        case 17: winStage(10); break;
        case 18:
            winStage(11);
            winStage(12);
            break;
        default: break; // the novice map's battles are the client's own
        }
        report(chapter + 1);
    }

    void playUpTo(int chapter) {
        for (int next = value(G_VALUE_GUIDE); next < chapter; ++next)
            play(next);
    }

    int32_t _recruited = 0;
    int32_t _forged = 25004;

private:
    std::optional<Visitor> _lord;
};

} // namespace velmora::test
