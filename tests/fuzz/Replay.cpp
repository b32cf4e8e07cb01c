// Stands in for libFuzzer's main in ordinary builds: plays every file of the given folders once.

#include "engine/base/FileIo.h"

#include <cstdint>

#include <fmt/format.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int played = 0;
    for (const std::string_view argument : std::span(argv + 1, argv + argc)) {
        if (argument.starts_with('-')) continue;
        for (const auto& file : std::filesystem::directory_iterator(argument)) {
            fmt::print(stderr, "{}\n", file.path().string());
            const auto bytes = velmora::engine::readFile(file.path());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++played;
        }
    }
    return played > 0 ? 0 : 1;
}
