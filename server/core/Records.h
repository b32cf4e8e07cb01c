#pragma once

#include "protocol/Fields.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace velmora::server {

class Database;

/// The owner of the records that belong to no lord.
inline constexpr int32_t Realm = 0;

/// What a feature keeps: a struct with a `static constexpr std::string_view key` and a field list like a message's.
/// Add new fields at the end, where records saved before them leave their defaults. One that is read in most
/// transactions, holds nothing beyond its fields and compares with `==` may say `static constexpr bool kept = true`:
/// it then stays loaded from one transaction to the next, as it was saved, rather than being read again each time,
/// and is written out only when it no longer equals the copy kept of it as saved.
template <class T>
concept Record = requires(T record, protocol::ByteReader io) {
    std::string_view(T::key);
    record.fields(io);
};

template <class T>
concept KeptRecord = Record<T> && T::kept && std::equality_comparable<T>;

/// Loads records on first use and writes back those that changed.
class Records {
public:
    /// Kept records beyond this many are all let go.
    static constexpr size_t MostKept = 64;

    explicit Records(Database& database);

    /// A record that was never saved has its defaults. The reference lasts until `save` or `forget`.
    template <Record T>
    T& get(int32_t owner) {
        return entry<T>(owner).value;
    }

    /// A kept record as the last commit left it, whatever the transaction has changed since.
    template <KeptRecord T>
    const T& saved(int32_t owner) {
        return dynamic_cast<Kept<T>&>(entry<T>(owner)).saved;
    }

    /// Writes what changed; the kept records stay loaded, as saved.
    void save();
    /// For a transaction that failed before `save`: the kept records go back to how they were saved, the others go.
    void undo();
    /// Lets every record go, the kept ones too: for a transaction that failed in or after `save`.
    void forget() { _open.clear(); }

private:
    using Key = std::pair<std::string_view, int32_t>;

    struct Entry {
        virtual ~Entry() = default;
        virtual void read(protocol::ByteReader& io) = 0;
        virtual std::string bytes() const = 0;
        /// Called once the record has been read, with what was read, or nothing for a record never saved.
        virtual void opened(std::optional<std::string> read) { unchanged = read ? std::move(*read) : bytes(); }
        /// The bytes to write, or nothing when it is as saved.
        virtual std::optional<std::string> changes() {
            std::string now = bytes();
            if (now == unchanged) return std::nullopt;
            unchanged = now;
            return now;
        }
        virtual bool kept() const { return false; }
        /// A kept record goes back to how it was saved.
        virtual void undo() {}

        std::string unchanged; ///< the bytes as saved, for a record that is not kept
    };

    template <class T>
    struct Typed : Entry {
        void read(protocol::ByteReader& io) override { io(value); }
        std::string bytes() const override { return protocol::encode(value); }

        T value{};
    };

    /// Compares itself with a copy as saved rather than encoding itself, so that a transaction that leaves a large
    /// record alone pays no encoding for it.
    template <KeptRecord T>
    struct Kept : Typed<T> {
        void opened(std::optional<std::string> read) override {
            saved = this->value;
            // One saved with fewer fields is written once with them all.
            stale = read && *read != this->bytes();
        }
        std::optional<std::string> changes() override {
            if (!stale && this->value == saved) return std::nullopt;
            stale = false;
            saved = this->value;
            return this->bytes();
        }
        bool kept() const override { return true; }
        void undo() override { this->value = saved; }

        T saved{};
        bool stale = false;
    };

    template <Record T>
    Typed<T>& entry(int32_t owner) {
        static_assert(
            !requires { T::kept; } || KeptRecord<T>, "a kept record compares with ==");
        const Key key{T::key, owner};
        auto found = _open.find(key);
        if (found == _open.end()) {
            std::unique_ptr<Entry> made;
            if constexpr (KeptRecord<T>)
                made = std::make_unique<Kept<T>>();
            else
                made = std::make_unique<Typed<T>>();
            found = open(key, std::move(made));
        }
        return dynamic_cast<Typed<T>&>(*found->second);
    }

    using Open = std::map<Key, std::unique_ptr<Entry>>;
    Open::iterator open(const Key& key, std::unique_ptr<Entry> entry);

    Database& _database;
    Open _open;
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
