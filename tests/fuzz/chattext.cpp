#include "engine/base/Log.h"
#include "main/UI/Chat/SystemChatText.h"
#include "main/UI/Framework/BroadcastText.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Toolkit/GameFonts.h"

// Chat texts come from other players and from the server. Each parser takes any bytes: none throws or reads past the
// end. The first byte picks the broadcast template.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    if (size == 0) return 0;
    defineGameFonts();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (const auto parsed = SystemChatText::parse(text)) createColorLabel(parsed->text, {}, 14, parsed->colors);
    createColorLabel(text, {}, 14);
    createMarkedText(text.substr(0, text.find('|')), {230, 0}, 14);
    BroadcastRecord record;
    record.guid = data[0];
    record.name = std::string(text.substr(0, 8));
    record.vip = data[0] % 16;
    for (size_t i = 0; i + 4 <= text.size() && record.ids.size() < 5; i += 4)
        record.ids.push_back(int32_t(uint32_t(uint8_t(text[i])) | uint32_t(uint8_t(text[i + 1])) << 8 |
                                     uint32_t(uint8_t(text[i + 2])) << 16 | uint32_t(uint8_t(text[i + 3])) << 24));
    SplitBroad(text, record, 14);
    engine::resetServices();
    return 0;
}
