#pragma once

#include "protocol/Fields.h"

#include <map>
#include <memory>
#include <set>

namespace velmora::server {

class Database;

/// The owner of the records that belong to no lord.
inline constexpr int32_t Realm = 0;

/// What a feature keeps: a struct with a `static constexpr std::string_view key` and a field list like a message's.
/// Add new fields at the end, where records saved before them leave their defaults. One that is read in most
/// transactions and holds nothing beyond its fields may say `static constexpr bool kept = true`: it then stays
/// loaded from one transaction to the next, as it was saved, rather than being read again each time.
template <class T>
concept Record = requires(T record, protocol::ByteReader io) {
    std::string_view(T::key);
    record.fields(io);
};

/// Loads records on first use and writes back those that changed.
class Records {
public:
    /// Kept records beyond this many are all let go.
    static constexpr size_t MostKept = 64;

    explicit Records(Database& database);

    /// A record that was never saved has its defaults. The reference lasts until `save` or `forget`.
    template <Record T>
    T& get(int32_t owner) {
        const Key key{T::key, owner};
        if (!_open.contains(key)) {
            auto entry = std::make_unique<Typed<T>>();
            if constexpr (requires { T::kept; }) entry->kept = T::kept;
            open(key, std::move(entry));
        }
        return dynamic_cast<Typed<T>&>(*_open.at(key)).value;
    }

    /// Writes what changed; the kept records stay loaded, as saved.
    void save();
    /// Lets every record go, the kept ones too: for a transaction that failed.
    void forget() { _open.clear(); }

private:
    using Key = std::pair<std::string_view, int32_t>;

    struct Entry {
        virtual ~Entry() = default;
        virtual void read(protocol::ByteReader& io) = 0;
        virtual std::string bytes() const = 0;

        std::string unchanged;
        bool kept = false;
    };

    template <class T>
    struct Typed : Entry {
        void read(protocol::ByteReader& io) override { io(value); }
        std::string bytes() const override { return protocol::encode(value); }

        T value{};
    };

    void open(const Key& key, std::unique_ptr<Entry> entry);

    Database& _database;
    std::map<Key, std::unique_ptr<Entry>> _open;
};

template <class Container>
struct Keyed {
    static constexpr bool isMap = requires { typename Container::mapped_type; };

    Container& entries;

    void fields(protocol::ByteReader& io) {
        int32_t count = 0;
        io(count);
        entries.clear();
        for (size_t left = io.checkedCount(count); left > 0; --left) {
            typename Container::key_type key{};
            io(key);
            if constexpr (isMap)
                io(entries[key]);
            else
                entries.insert(key);
        }
    }
    void fields(protocol::ByteWriter& io) {
        io(int32_t(entries.size()));
        for (auto& entry : entries) {
            if constexpr (isMap)
                io(typename Container::key_type(entry.first), entry.second);
            else
                io(typename Container::key_type(entry));
        }
    }
};

/// A `std::map` or a `std::set` in a record's field list.
template <class Container>
Keyed<Container> keyed(Container& entries) {
    return {entries};
}

} // namespace velmora::server
