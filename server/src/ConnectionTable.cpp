/*
 * Admits, tracks and evicts connections under one mutex. Admit registers an entry, SetCloser makes
 * it evictable, SetIdle moves it in and out of the idle queues, and Leave removes it. An idle
 * entry stands in two maps under the same sequence number, the table's and its address's, and both
 * must change together.
 */
#include "server/ConnectionTable.h"

#include <algorithm>

namespace orv::server {

ConnectionTable::ConnectionTable(int maxConnections, int maxPerAddress)
    : maxConnections_(std::max(1, maxConnections)), maxPerAddress_(std::max(1, maxPerAddress)) {}

void ConnectionTable::LimitConnections(int maxConnections) {
    std::lock_guard lock(mutex_);
    // The cap can only go down: a larger argument changes nothing, and 0 or less gives 1.
    maxConnections_ = std::max(1, std::min(maxConnections_, maxConnections));
}

int ConnectionTable::MaxConnections() const {
    std::lock_guard lock(mutex_);
    return maxConnections_;
}

std::optional<ConnectionTable::Id> ConnectionTable::Admit(std::string_view address, bool* perAddress,
                                                         Clock::time_point now) {
    Closer evicted;
    std::optional<Id> id;
    {
        std::lock_guard lock(mutex_);
        Address& peer = addresses_[std::string(address)];
        const bool addressFull = peer.count >= maxPerAddress_;
        if (perAddress != nullptr) *perAddress = addressFull;
        if (addressFull || count_ >= maxConnections_) {
            evicted = Evict(addressFull ? peer.idle : idle_, now);
        }
        // An evicted connection stays counted until it calls Leave, so the count may pass the cap
        // for a while: with a cap of 2 and both open, a successful eviction makes it 3.
        if (!(addressFull || count_ >= maxConnections_) || evicted) {
            id = nextId_++;
            entries_.emplace(*id, Entry{std::string(address), 0, {}, {}});
            ++peer.count;
            ++count_;
        } else if (peer.count == 0) {
            addresses_.erase(std::string(address));
        }
    }
    // A closer that calls back into the table would deadlock under the lock, since std::mutex is
    // not recursive.
    if (evicted) evicted();
    return id;
}

ConnectionTable::Closer ConnectionTable::Evict(const std::map<uint64_t, Id>& idle, Clock::time_point now) {
    if (idle.empty()) return {};
    Entry& entry = entries_.at(idle.begin()->second);
    if (now - entry.idleAt < kEvictableAfter) return {};
    // Leaves the idle queues at once, so the next Admit cannot pick the same connection again.
    MarkBusy(entry);
    return entry.closer;
}

void ConnectionTable::MarkBusy(Entry& entry) {
    if (entry.idleSince == 0) return;
    idle_.erase(entry.idleSince);
    addresses_.at(entry.address).idle.erase(entry.idleSince);
    entry.idleSince = 0;
}

void ConnectionTable::SetCloser(Id id, Closer closer) {
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(id); found != entries_.end()) found->second.closer = std::move(closer);
}

void ConnectionTable::SetIdle(Id id, bool idle, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    if (!idle) return MarkBusy(entry);
    // A repeated idle call keeps the original place and time. Without a closer the entry stays out
    // of the queues, since Admit reads an empty closer as a failed eviction.
    if (entry.idleSince != 0 || !entry.closer) return;
    entry.idleSince = nextIdle_++;
    entry.idleAt = now;
    idle_.emplace(entry.idleSince, id);
    addresses_.at(entry.address).idle.emplace(entry.idleSince, id);
}

void ConnectionTable::Leave(Id id) {
    Closer closer;  // destroyed without the lock held
    std::lock_guard lock(mutex_);
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    // Must come before the address is erased below, because MarkBusy looks it up with at().
    MarkBusy(found->second);
    closer = std::move(found->second.closer);
    auto peer = addresses_.find(found->second.address);
    if (--peer->second.count == 0) addresses_.erase(peer);
    entries_.erase(found);
    --count_;
}

int ConnectionTable::Count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

}  // namespace orv::server
