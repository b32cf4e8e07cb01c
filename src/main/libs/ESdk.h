#pragma once

#include <functional>
#include <string>

/// The second SDK aggregator, whose results arrive as JSON texts. Android only: elsewhere every operation does
/// nothing. It sets itself up on first use.
namespace velmora::ESdk {

void init();
/// The listener hears the login's decoded answer, itself in its "org" field, once.
void login(std::function<void(const std::string& answer)> listener);
void setRoleData();
/// Code "0" for paid and "1" for not paid; on another channel "1" at once, for nothing is paid there.
void buy(int iapId, std::function<void(const std::string& code, const std::string& orderId, int iapId)> listener);

} // namespace velmora::ESdk
