/*
 * Keeps a set of unordered ID pairs twice: as a list in order of adding and as a hash table with
 * linear probing. add() writes to both, contains() asks only the table, and the map-like reads
 * walk the list. A slot is filled only while its generation equals the current one, so clear()
 * normally just raises a counter. remove() and growth refill the table from the list.
 */
#include "tindral/CollisionPairs.h"

#include <algorithm>

#include "runtime/Dynamic.h"

namespace tindral {

namespace {

// Doubles from 16 until there are two slots per pair: a hint of 32 gives 64 slots. A power of two
// lets size - 1 serve as the index mask.
std::size_t slotsFor(std::size_t pairs) {
    std::size_t n = 16;
    while (n < pairs * 2) n *= 2;
    return n;
}

rt::Int first(std::uint64_t pair) {
    return static_cast<rt::Int>(static_cast<std::uint32_t>(pair >> 32));
}

rt::Int second(std::uint64_t pair) {
    return static_cast<rt::Int>(static_cast<std::uint32_t>(pair));
}

}  // namespace

CollisionPairs::CollisionPairs(rt::Int slots) : slots_(slotsFor(slots > 0 ? static_cast<std::size_t>(slots) : 0)) {}

// The smaller ID goes in the upper half, so (7, 3) and (3, 7) both become 3 << 32 | 7. The
// unsigned casts keep a negative ID from spreading its sign bits over the other half.
std::uint64_t CollisionPairs::pairOf(rt::Int a, rt::Int b) noexcept {
    if (b < a) std::swap(a, b);
    return std::uint64_t(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
}

const CollisionPairs::Slot* CollisionPairs::find(std::uint64_t pair) const noexcept {
    const std::size_t mask = slots_.size() - 1;
    // The index is taken from bit 32 up because the lower half of the product depends on the
    // second ID alone. The loop ends because at least half the slots are empty.
    for (std::size_t i = (pair * 0x9E3779B97F4A7C15ull) >> 32 & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.generation != generation_) return nullptr;
        if (s.pair == pair) return &s;
    }
}

void CollisionPairs::insert(std::uint64_t pair) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (pair * 0x9E3779B97F4A7C15ull) >> 32 & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.generation != generation_) {
            s.pair = pair;
            s.generation = generation_;
            return;
        }
        if (s.pair == pair) return;
    }
}

void CollisionPairs::rebuild(std::size_t slots) {
    std::vector<Slot> fresh(slots);
    slots_.swap(fresh);
    // Fresh slots carry generation 0, so the current one must differ or they would all look
    // filled.
    generation_ = 1;
    for (std::uint64_t p : pairs_) insert(p);
}

bool CollisionPairs::contains(rt::Int a, rt::Int b) const {
    return find(pairOf(a, b)) != nullptr;
}

void CollisionPairs::add(rt::Int a, rt::Int b) {
    const std::uint64_t pair = pairOf(a, b);
    // One probe finds the pair or the empty slot it goes in.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (pair * 0x9E3779B97F4A7C15ull) >> 32 & mask;
    for (; slots_[i].generation == generation_; i = (i + 1) & mask) {
        if (slots_[i].pair == pair) return;
    }
    pairs_.push_back(pair);
    // The list already holds the new pair, so rebuild() places it too and i, an index into the old
    // table, is dropped. With 16 slots the ninth pair (18 > 16) doubles the table.
    if (pairs_.size() * 2 > slots_.size()) {
        rebuild(slots_.size() * 2);
    } else {
        slots_[i].pair = pair;
        slots_[i].generation = generation_;
    }
}

void CollisionPairs::clear() {
    pairs_.clear();
    // After about four billion steps the generations come round: the slots start over.
    if (++generation_ == 0) rebuild(slots_.size());
}

bool CollisionPairs::exists(rt::Int id) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [id](std::uint64_t p) { return first(p) == id || second(p) == id; });
}

std::shared_ptr<rt::IntMap<bool>> CollisionPairs::get(rt::Int id) const {
    std::shared_ptr<rt::IntMap<bool>> out;
    for (std::uint64_t p : pairs_) {
        if (first(p) != id && second(p) != id) continue;
        if (!out) out = std::make_shared<rt::IntMap<bool>>();
        out->set(first(p) == id ? second(p) : first(p), false);
    }
    return out;
}

void CollisionPairs::set(rt::Int id, const std::shared_ptr<rt::IntMap<bool>>& partners) {
    if (!partners) return;
    for (rt::Int other : partners->keys()) add(id, other);
}

bool CollisionPairs::remove(rt::Int id) {
    const std::size_t before = pairs_.size();
    std::erase_if(pairs_, [id](std::uint64_t p) { return first(p) == id || second(p) == id; });
    if (pairs_.size() == before) return false;
    // Emptying single slots would cut probe chains and hide pairs placed further along.
    rebuild(slots_.size());
    return true;
}

std::vector<rt::Int> CollisionPairs::ids() const {
    std::vector<rt::Int> out;
    out.reserve(pairs_.size() * 2);
    for (std::uint64_t p : pairs_) {
        out.push_back(first(p));
        out.push_back(second(p));
    }
    // unique() drops only neighbouring equals, hence the sort: pairs (1, 2) and (1, 3) give 1, 1,
    // 2, 3 and then 1, 2, 3.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

rt::Int CollisionPairs::count() const noexcept {
    return static_cast<rt::Int>(ids().size());
}

std::vector<rt::Dynamic> CollisionPairs::keysDynamic() const {
    std::vector<rt::Dynamic> out;
    for (rt::Int id : ids()) out.emplace_back(id);
    return out;
}

rt::Dynamic CollisionPairs::getDynamic(const rt::Dynamic& key) const {
    if (!key.isNumber()) return {};
    auto row = get(key.toInt());
    return row ? rt::Dynamic(row) : rt::Dynamic();
}

// Only the keys of the given map count; its values are ignored.
void CollisionPairs::setDynamic(const rt::Dynamic& key, const rt::Dynamic& value) {
    if (!key.isNumber()) return;
    auto row = value.as<rt::MapBase>();
    if (!row) return;
    const rt::Int id = key.toInt();
    for (const rt::Dynamic& other : row->keysDynamic()) {
        if (other.isNumber()) add(id, other.toInt());
    }
}

bool CollisionPairs::removeDynamic(const rt::Dynamic& key) {
    return key.isNumber() && remove(key.toInt());
}

}  // namespace tindral
