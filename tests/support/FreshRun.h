#pragma once

#include "engine/base/Guard.h"
#include "engine/base/Service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmora::test {

/// The base of every fixture that touches services. Each test starts with none, and fails on anything that reaches
/// the guard unless it claims that with `takeFailures()`.
class FreshRun : public testing::Test {
protected:
    FreshRun() {
        engine::resetServices();
        engine::setFailureObserver([this](const std::string& message) { _failures.push_back(message); });
    }
    ~FreshRun() override {
        engine::resetServices();
        engine::setFailureObserver({});
        EXPECT_THAT(_failures, testing::IsEmpty());
    }

    std::vector<std::string> takeFailures() { return std::exchange(_failures, {}); }

private:
    std::vector<std::string> _failures;
};

} // namespace velmora::test
