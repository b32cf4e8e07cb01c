/*
 * Hands each way of dying to dieIn, which gives back the wait status, the report and the terminal
 * output. The main test lets each death happen twice, without and with the report, so that the two
 * endings can be compared; the other test puts a handler that never returns in place first. The
 * dying functions are kept out of line, so that each has a stack frame of its own to be named by.
 */
#include "tests/support/Crashes.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace velmora::engine::crashes {

// The ways to die, each a function of its own that the report must name.
volatile bool deeper = true;

// The signal comes from kill() and not from a bad access, so the report is to tell of a sender
// instead of an address.
[[gnu::noinline]] void sentSegv() {
    kill(getpid(), SIGSEGV);
}
/// Not to null, which the sanitizers catch before it faults.
[[gnu::noinline]] void writeToNowhere() {
    // Address 16 is the 0x10 that the report must show. The pointer is volatile so that the
    // compiler cannot reason from the constant address.
    int* volatile nowhere = reinterpret_cast<int*>(16);
    *nowhere = 1;
}
// Each call keeps at least 512 bytes on the stack, and the addition after the recursive call stops
// it from becoming a plain jump. `deeper` is volatile, so the compiler cannot tell that the
// recursion has no end.
[[gnu::noinline]] int descend(int depth) {
    volatile char room[512];
    room[0] = char(depth);
    return deeper ? descend(depth + 1) + room[0] : 0;
}
[[gnu::noinline]] void overflowTheStack() {
    descend(0);
}
[[gnu::noinline]] void abortNow() {
    std::abort();
}
[[gnu::noinline]] void raiseFpe() {
    raise(SIGFPE);
}
[[gnu::noinline]] void raiseBus() {
    raise(SIGBUS);
}
[[gnu::noinline]] void trap() {
    __builtin_trap();
}

} // namespace velmora::engine::crashes

namespace velmora::engine {
namespace {

struct Death {
    void (*dies)();
    const char* function;
    const char* signal;
};

TEST(CrashReport, EachFatalSignalLeavesItsReportAndEndsTheProcessAsBefore) {
    const Death deaths[] = {
        {crashes::sentSegv, "velmora::engine::crashes::sentSegv()", "SIGSEGV (segmentation fault), sent by process"},
        {crashes::writeToNowhere, "velmora::engine::crashes::writeToNowhere()",
         "SIGSEGV (segmentation fault) at 0x10\n"},
        {crashes::overflowTheStack, "velmora::engine::crashes::descend(int)", "SIGSEGV (segmentation fault) at 0x"},
        {crashes::abortNow, "velmora::engine::crashes::abortNow()", "SIGABRT (aborted)"},
        {crashes::raiseFpe, "velmora::engine::crashes::raiseFpe()", "SIGFPE (arithmetic exception)"},
        {crashes::raiseBus, "velmora::engine::crashes::raiseBus()", "SIGBUS (bus error)"},
        {crashes::trap, "velmora::engine::crashes::trap()", "SIGILL (illegal instruction)"},
    };
    const test::TempFolder home;
    for (const Death& death : deaths) {
        SCOPED_TRACE(death.function);
        // Set twice: the report must carry the second line whole.
        setCrashContext("screens on display: UIType_Old");
        setCrashContext("screens on display: UIType_A UIType_B");
        const auto before = test::dieIn(home.path(), death.dies, false);
        const auto after = test::dieIn(home.path(), death.dies, true);
        // Equal statuses mean that the process, its report written, still ends by the signal that
        // struck it.
        EXPECT_EQ(after.status, before.status);
        EXPECT_TRUE(before.report.empty());

        EXPECT_THAT(after.report, testing::StartsWith(std::string(40, '-') + "\nTEST ERROR: " + death.signal));
        EXPECT_THAT(after.report, testing::HasSubstr("\ncrash-test 7, process "));
        EXPECT_THAT(after.report, testing::HasSubstr("\nscreens on display: UIType_A UIType_B\n"));
        EXPECT_THAT(after.report, testing::HasSubstr(std::string(" ") + death.function + "+0x"));
        EXPECT_THAT(after.report, testing::EndsWith(std::string(40, '-') + "\n"));
        EXPECT_THAT(after.terminal, testing::HasSubstr(after.report));
    }
}

TEST(CrashReport, AHandlerBeforeOursThatNeverEndsIsCutShortAndTheSignalEndsTheProcess) {
    // As a sanitizer's handler may wait on a lock that the thread the signal stopped holds.
    const auto waitsForEver = [] {
        struct sigaction handler {};
        handler.sa_handler = [](int) {
            for (;;)
                pause();
        };
        sigaction(SIGSEGV, &handler, nullptr);
    };
    const test::TempFolder home;
    const auto ending = test::dieIn(home.path(), crashes::sentSegv, true, waitsForEver);
    // WTERMSIG means something only when WIFSIGNALED holds, hence the order.
    EXPECT_TRUE(WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == SIGSEGV) << ending.status;
    EXPECT_THAT(ending.report, testing::HasSubstr("TEST ERROR: SIGSEGV (segmentation fault), sent by process"));
}

} // namespace
} // namespace velmora::engine
