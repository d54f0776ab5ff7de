// The caches of the style's painting: the pieces of rounded shapes, glyph images, text extents and
// text layouts. They are kept under one rule: each holds at most its bound of entries and evicts
// the least recently used one beyond it, and all of them are dropped on a scheme change, on a
// change of the application's font database and at the start of the application's destruction
// (their images and layouts hold the application's pixmap and font engines). A cache of plain
// numbers that hold in any application may instead be kept for the process.
#pragma once

#include <QtCore/QHash>

#include <list>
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
// entry is evicted or the cache is cleared.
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
        const auto found = index.constFind(key);
        if (found == index.constEnd())
            return nullptr;
        const auto entry = *found;
        if (entry != order.begin())
            order.splice(order.begin(), order, entry);
        return &entry->second;
    }

    // Keeps value for key (which must not be kept yet) as the most recently used entry.
    const Value &insert(const Key &key, Value value)
    {
        if (lifetime() == StyleCacheLifetime::Application)
            keepWithApplication();
        while (!order.empty() && int(order.size()) >= bound) {
            index.remove(order.back().first);
            order.pop_back();
        }
        order.emplace_front(key, std::move(value));
        index.insert(key, order.begin());
        return order.front().second;
    }

    void clear() override
    {
        index.clear();
        order.clear();
    }

    int size() const { return index.size(); }
    int capacity() const { return bound; }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    int bound;
    Entries order; // most recently used first
    QHash<Key, typename Entries::iterator> index;
};

// Drops every cache of the application's lifetime: called on a scheme change.
void DropStyleCaches();

} // namespace ZOVEKQtManager
