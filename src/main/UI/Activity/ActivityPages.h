#pragma once

#include "main/ServerData/ModelEvents.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {
class Animation;
}

// The pages that the activity hub builds into its frame, and the screens that it lays over it.

namespace velmora {

/// The hub's tabs, in the order of its list; the tag is also the number of the tab's title picture.
enum ActivityTabTag : int {
    SEVENRECHARGETAG = 1,
    WEEKAWARDTAG,
    SEVENTARGETTAG,
    SIGNAWARDTAG,
    RECRUITWEALTHTAG,
    MONTHCARDTAG,
    REDPACKETTAG,
    RECHARGEDIALTAG,
    CONSUMDIALTAG,
    GROWFUNDTAG,
    LEVELGIFTTAG,
    CDKTAG,
};

/// The coin beside the recharge pages' amounts, in the edition's currency and pay type.
std::string currencyFrame();

/// The month's calendar of thirty days and its five boxes.
class SignAward : public View {
public:
    SignAward();

private:
    void updateView();
    void onSignClick(int day);
    void onSignBoxClick(int box);
    void sendSign(int day);

    std::vector<const View*> _days;
    std::vector<const View*> _boxes;
};

/// A gift for each step of the lord's level.
class LevelGift : public View {
public:
    LevelGift();

private:
    void refreshView();
    void onReceiveBtnClick(int id);

    std::vector<const View*> _items;
};

/// The rewards of what is recharged on each of the first seven days.
class UISevenRecharge : public View {
public:
    UISevenRecharge();

private:
    void updateView();
    void updateCurMoney();
    void turn(int by);

    std::vector<View*> _pages;
    int _page = 0; ///< the index of the day in view
};

/// The lucky wheel of recharging (tag 8) or of spending (tag 9).
class UIDial : public View {
public:
    explicit UIDial(int tag);

private:
    bool recharging() const { return _tag == 8; }
    void initView();
    void updateView();
    void updateDailAward();
    void spin();
    void showAwardPointEffect(int prize);

    int _tag;
    double _perSpin = 0;
    int _left = 0;
    Animation* _idle = nullptr;
    Animation* _landing = nullptr;
};

/// Copper for gold: three free draws a day, then dearer ones up to the VIP level's number.
class UIRecruitWealth : public UIBase {
public:
    UIRecruitWealth();
    void Open();

private:
    void Close() override;
    void refreshCostData();
    void buy();
    void updateGetGoldSuccess(const WealthDraw& draw);

    int _used = 0;
    int _max = 0;
    int _price = 0;
    Animation* _idleNode = nullptr;
    engine::Lifetime _idle;
};

/// The month card and the lifetime card: each is bought for money, then pays its gold once a day.
class MonthCard : public View {
public:
    MonthCard();

private:
    void updateView();
    std::string priceOf(int product) const;
    void tapMonth();
    void tapForever();

    bool _monthClaims = false;
    bool _foreverClaims = false;
};

/// The growth fund: bought for gold from VIP 3, it pays each row's gold once the lord reaches its level.
class GrowFund : public View {
public:
    GrowFund();

    enum RowState { CAN_RECEIVE = 1, RECEIVED, NOT_CAN_RECEIVE };
    RowState getCurItemState(int row) const;
    /// Bit 0: the fund is bought; bit i: row i is claimed.
    bool getReceiveState(int bit) const;

private:
    void updateView();
    void buy();

    std::vector<const View*> _rows;
};

/// The gift-code page: a field and a button.
class UITakeCDK : public UIBase {
public:
    UITakeCDK();
    void Open() {}

private:
    void take();
};

} // namespace velmora
