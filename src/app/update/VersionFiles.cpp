/*
 * Turns the version server's texts into values by way of `TableLiteral`. Missing numbers mostly
 * fall back to a default, while a wrong overall shape gives an empty optional, which callers must
 * check.
 */
#include "app/update/VersionFiles.h"

namespace velmora {
namespace {

constexpr size_t ByteOrderMarkSize = 3;
/// A table that announces more is broken.
constexpr int MaxPatches = 100'000;

std::optional<NoticeEntry> noticeOf(const TableLiteral& fields) {
    const auto name = fields["name"].text();
    // The name is the one required field: a single entry without it makes `parseNotices` give up
    // the whole list.
    if (!name) return std::nullopt;
    NoticeEntry notice{.id = fields["id"].integer().value_or(0),
                       .type = fields["type"].integer().value_or(0),
                       .state = fields["state"].integer().value_or(NoticeEntry::Hidden),
                       .name = *name};
    // The fields count from 1, so paragraph 0 comes from "des1".
    for (size_t index = 0; index < notice.paragraphs.size(); ++index)
        notice.paragraphs[index] = fields["des" + std::to_string(index + 1)].text();
    return notice;
}

} // namespace

std::optional<double> parseBuildNumber(std::string_view text) {
    const auto value = TableLiteral::parse(text);
    return value ? value->number() : std::nullopt;
}

std::optional<UpdateVersionTable> parseVersionTable(std::string_view text) {
    const auto table = TableLiteral::parse(text);
    if (!table) return std::nullopt;
    const TableLiteral& head = (*table)[1];
    const TableLiteral& sizes = (*table)[2];
    const int newestPatch = head[1].integer().value_or(0);
    // The upper limit also bounds the loop in `UpdatePlan`, which visits each patch up to this
    // number.
    if (!head.isTable() || !sizes.isTable() || newestPatch < 0 || newestPatch > MaxPatches) return std::nullopt;
    return UpdateVersionTable{newestPatch, head[2].text().value_or(""), sizes};
}

std::optional<std::vector<NoticeEntry>> parseNotices(std::string_view text) {
    // The first three bytes are dropped without a look at them. The minimum matters for shorter
    // texts, where `substr` would throw for a start beyond the end.
    const auto table = TableLiteral::parse(text.substr(std::min(ByteOrderMarkSize, text.size())));
    if (!table || !table->isTable()) return std::nullopt;
    std::vector<NoticeEntry> notices;
    for (const TableLiteral* fields : table->list()) {
        auto notice = noticeOf(*fields);
        if (!notice) return std::nullopt;
        notices.push_back(std::move(*notice));
    }
    return notices;
}

} // namespace velmora
