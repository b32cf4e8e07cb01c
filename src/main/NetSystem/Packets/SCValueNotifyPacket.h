#pragma once

#include "main/NetSystem/PacketBase.h"
#include "protocol/messages/Player.h"

namespace velmora {

/// Writes the lord's scalars into the models, in wire order.
class SCValueNotifyPacket : public PushPacket<msg::ValueNotify> {
    void Execute(const Push& push) override;
};

} // namespace velmora
