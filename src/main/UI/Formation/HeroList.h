#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct WuJiangData;

/// The column of hero cards beside a formation, with its two arrows.
class HeroList {
public:
    struct Hero {
        int id = 0;
        int level = 0;
    };

    HeroList(const View& screen, std::function<bool(int heroId)> isDeployed, std::function<void(int heroId)> tapped);

    /// Lists them best first: those of the battle line, then by quality, level and id.
    void show(const std::map<int32_t, WuJiangData>& heroes);
    /// Redraws the cards in the same order. The mark of `justDeployed` makes its entrance.
    void refresh(int justDeployed = 0);

    const std::vector<Hero>& heroes() const { return _cards.rows(); }
    TableView& table() const { return _cards.table(); }

private:
    void InitCell(View& card, const Hero& hero) const;
    void ScrollViewDidScroll() const;

    std::function<bool(int)> _isDeployed;
    std::function<void(int)> _tapped;
    Node& _warriorListUp;
    Node& _warriorListDown;
    List<Hero> _cards;
    int _justDeployed = 0;
};

} // namespace velmora
