// The caches of the style's painting: the pieces of rounded shapes, glyph images, text extents and
// text layouts. They are kept under one rule: each holds at most its bound of entries and evicts
// the least recently used one beyond it, and all of them are dropped on a scheme change, on a
// change of the application's font database and at the start of the application's destruction
// (their images and layouts hold the application's pixmap and font engines). A cache of plain
// numbers that hold in any application may instead be kept for the process.
#pragma once

#include <QtCore/QHash>

#include <utility>

namespace ZOVEKQtManager {

// How long a cache's entries may live.
enum class StyleCacheLifetime { Application, Process };

class StyleCacheBase
{
public:
    StyleCacheBase(const StyleCacheBase &) = delete;
    StyleCacheBase &operator=(const StyleCacheBase &) = delete;

    virtual void clear() = 0;
    StyleCacheLifetime lifetime() const { return life; }

protected:
    // Registers the cache with the owner for as long as it lives.
    explicit StyleCacheBase(StyleCacheLifetime lifetime);
    virtual ~StyleCacheBase();
    // Before an entry is kept: makes sure that the running application drops the caches.
    void keepWithApplication() const;

private:
    StyleCacheLifetime life;
};

// A map of at most capacity entries; a lookup makes an entry the most recently used, an insertion
// beyond the capacity evicts the least recently used. References to values stay valid until their
// entry is evicted or the cache is cleared. An entry carries the count of the lookup that last
// used it: a hit costs one hash lookup, and only an insertion into a full cache looks for the
// oldest.
template<typename Key, typename Value>
class StyleCache final : public StyleCacheBase
{
public:
    StyleCache(int capacity, StyleCacheLifetime lifetime = StyleCacheLifetime::Application)
        : StyleCacheBase(lifetime), bound(capacity)
    { }

    // The value kept for key, or null.
    const Value *find(const Key &key)
    {
        const auto found = index.find(key);
        if (found == index.end())
            return nullptr;
        found->used = ++uses;
        return &found->value;
    }

    // Keeps value for key (which must not be kept yet) as the most recently used entry.
    const Value &insert(const Key &key, Value value)
    {
        if (lifetime() == StyleCacheLifetime::Application)
            keepWithApplication();
        while (!index.isEmpty() && index.size() >= bound) {
            auto oldest = index.begin();
            for (auto entry = index.begin(); entry != index.end(); ++entry) {
                if (entry->used < oldest->used)
                    oldest = entry;
            }
            index.erase(oldest);
        }
        // QHash keeps its nodes in place as it grows: the reference stays valid.
        return index.insert(key, Entry {std::move(value), ++uses})->value;
    }

    void clear() override { index.clear(); }

    int size() const { return index.size(); }
    int capacity() const { return bound; }

private:
    struct Entry
    {
        Value value;
        quint64 used;
    };
    int bound;
    quint64 uses = 0;
    QHash<Key, Entry> index;
};

// Drops every cache of the application's lifetime: called on a scheme change.
void DropStyleCaches();

} // namespace ZOVEKQtManager
