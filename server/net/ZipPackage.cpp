#include "server/net/ZipPackage.h"

#include "engine/base/Guard.h"

#include <zip.h>

namespace velmora::server {
namespace {

void check(bool succeeded) {
    if (!succeeded) throw engine::Error("cannot pack a zip file");
}

void pack(zip_source_t* target, const std::map<std::string, std::string>& files) {
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(target, ZIP_TRUNCATE, nullptr),
                                                           zip_discard);
    check(archive != nullptr);
    zip_source_keep(target);
    for (const auto& [path, content] : files) {
        zip_source_t* source = zip_source_buffer(archive.get(), content.data(), content.size(), 0);
        const bool added = zip_file_add(archive.get(), path.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0;
        if (!added) zip_source_free(source);
        check(added);
    }
    check(zip_close(archive.get()) == 0);
    std::ignore = archive.release();
}

} // namespace

std::string zipPackage(const std::map<std::string, std::string>& files) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    check(buffer != nullptr);
    pack(buffer.get(), files);

    zip_stat_t stat;
    check(zip_source_stat(buffer.get(), &stat) == 0 && zip_source_open(buffer.get()) == 0);
    std::string bytes(stat.size, '\0');
    check(zip_source_read(buffer.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
    return bytes;
}

} // namespace velmora::server
