#pragma once

#include <optional>
#include <string>

namespace velmora {

/// The publishing channels, which choose the way to log in and to pay.
namespace channel {
inline constexpr auto Publisher = "tovrel";
inline constexpr auto Aggregator = "dolmsdk";
inline constexpr auto Own = "regna";
inline constexpr auto Development = "test";
} // namespace channel

namespace paytype {
inline constexpr auto GooglePlay = "GooglePlay";
inline constexpr auto MyCard = "MyCard";
inline constexpr auto Ios = "ios";
} // namespace paytype

/// Questions about the device and the channel, on every platform. Where Android does not answer there is a fallback.
namespace AndroidLib {

/// None when Android does not tell, which equals no channel at all.
std::optional<std::string> getChannel();
std::string getChannelId();
std::string getPayType();
std::string getPackageName();
std::string getDeviceId();
std::string getDeviceName();
/// 1000 off Android.
std::optional<int> getAndroidVersion();
/// Android only.
void rebootApp();

} // namespace AndroidLib
} // namespace velmora
