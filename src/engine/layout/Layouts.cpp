/*
 * Keeps one built layout per file name as a prototype and hands out clones of it, so a file is
 * read and parsed only when first asked for.
 */
#include "engine/layout/Layouts.h"

#include "engine/files/Files.h"
#include "engine/layout/Builder.h"

namespace velmora::engine {

struct Layouts::Cache {
    Builder builder;
    StringMap<Owned<Layout>> prototypes;
};

Layouts::Layouts() : _cache(std::make_unique<Cache>()) {}
Layouts::~Layouts() = default;

Owned<Layout> Layouts::load(std::string_view file) {
    preload(file);
    return _cache->prototypes.find(file)->second->clone<Layout>();
}

void Layouts::preload(std::string_view file) {
    // Reading and building finish before the insertion, so a file that throws leaves no entry and
    // the next call tries it again.
    if (!_cache->prototypes.contains(file)) _cache->prototypes.emplace(file, build(file, files().read(file)));
}

Owned<Layout> Layouts::build(std::string_view file, std::string_view xml) {
    return _cache->builder.build(file, XmlElement::parse(file, xml));
}

void Layouts::forget() {
    _cache = std::make_unique<Cache>();
}

} // namespace velmora::engine
