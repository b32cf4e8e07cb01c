#pragma once

#include "main/ServerData/TaskServerDataManager.h"

namespace velmora {

/// The lord's tasks as their push changes them. Only the network layer and the models'
/// resets include this; screens read it through `GetTaskServerDataManager()`.
inline TaskServerDataManager& writeTaskData() {
    return engine::service<TaskServerDataManager>();
}

} // namespace velmora
