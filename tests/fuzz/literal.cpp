// Whatever a web server answers is either read or refused.

#include "main/Utility/TableLiteral.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = velmora::TableLiteral::parse(std::string(data, data + size));
    if (!value) return 0;
    for (const auto* entry : value->list())
        (*entry)["id"].integer();
    return 0;
}
