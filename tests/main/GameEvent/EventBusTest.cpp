/*
 * Checks the event bus with listeners that write what they hear into one list, so a single
 * comparison shows who was called, in which order and with which payload. Dispatching has run its
 * listeners by the time it returns. An exception from a listener does not reach the dispatcher but
 * is collected for takeFailures().
 */
#include "main/GameEvent/EventBus.h"

#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Event<int> Scored{"Scored"};
constexpr Event<> Rang{"Rang"};

class EventBusTest : public test::FreshRun {
protected:
    EventHandle listen(const std::string& name) {
        return AddEvent(Scored, _owner, [this, name](int points) { _heard.push_back(name + std::to_string(points)); });
    }

    engine::Scope _owner;
    std::vector<std::string> _heard;
};

TEST_F(EventBusTest, DeliversInOrderAndGoesOnAfterAFailingListener) {
    listen("a");
    AddEvent(Scored, _owner, [] { throw engine::Error("broken"); });
    listen("b");
    DispatchEvent(Scored, 7);
    DispatchEvent(Rang);
    EXPECT_THAT(_heard, ElementsAre("a7", "b7"));
    EXPECT_THAT(takeFailures(), ElementsAre("broken"));
}

TEST_F(EventBusTest, AOneTimeListenerIsCalledOnceWhenTheEventIsRaisedAgainInsideItsDelivery) {
    AddEvent(Scored, _owner, [](int points) {
        if (points == 1) DispatchEvent(Scored, 2);
    });
    // The listener captures the variable by reference because its handle exists only once AddEvent
    // has returned.
    EventHandle once;
    once = AddEvent(Scored, _owner, [&](int points) {
        RemoveEvent(once);
        _heard.push_back("once" + std::to_string(points));
    });
    listen("a");
    // The first listener raises 2 while 1 is still being delivered, so once2 and a2 come before
    // a1. The outer delivery then skips the one-time listener, which the inner one removed.
    DispatchEvent(Scored, 1);
    EXPECT_THAT(_heard, ElementsAre("once2", "a2", "a1"));
}

TEST_F(EventBusTest, ARegistrationEndsByHandleByNameAndWithItsOwner) {
    const auto first = listen("a");
    listen("b");
    RemoveEvent(first);
    RemoveEvent(first);
    RemoveEvent({});
    DispatchEvent(Scored, 1);

    RemoveEventByName(Scored);
    DispatchEvent(Scored, 2);

    // Resetting the owner during delivery also ends the registration of c, which is next in line,
    // so 3 is never heard.
    AddEvent(Scored, _owner, [this] { _owner.reset(); });
    listen("c");
    DispatchEvent(Scored, 3);
    EXPECT_THAT(_heard, ElementsAre("b1"));
}

TEST_F(EventBusTest, ANameSharedByTwoPayloadTypesIsReportedRatherThanMisread) {
    listen("a");
    DispatchEvent(Event<std::string>{"Scored"}, "seven");
    EXPECT_THAT(_heard, testing::IsEmpty());
    EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("Scored")));
}

} // namespace
} // namespace velmora
