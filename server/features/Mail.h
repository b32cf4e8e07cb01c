#pragma once

#include "main/Config/rows/ItemAmount.h"

#include <string>
#include <vector>

namespace velmora::server {

struct Call;

/// Puts a mail in a lord's mailbox and tells his client. A mail carries five attachments at most.
void sendMail(const Call& call, std::string title, std::string body, std::vector<ItemAmount> attachments = {});

} // namespace velmora::server
