#pragma once

#include <map>
#include <string>

namespace velmora::server {

/// The bytes of a zip file that holds these contents under these paths.
std::string zipPackage(const std::map<std::string, std::string>& files);

} // namespace velmora::server
