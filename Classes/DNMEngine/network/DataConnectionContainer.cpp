/*
 * Keeps one line per method, holding the request in flight and those behind it, and decides for
 * each call whether it is sent, shared or queued. An entry exists just as long as the method has a
 * request in flight, so presence in the table is the busy mark.
 */
#include "DNMEngine/network/DataConnectionContainer.h"

namespace dunmere {

DataConnectionContainer* DataConnectionContainer::sharedDataConnections() {
    static DataConnectionContainer* container = new DataConnectionContainer();  // lives for the process
    return container;
}

// With an empty table, text A gets ticket 1 and Send, text B of the same method ticket 2 and Wait,
// and a second B ticket 2 and Join.
DataConnectionContainer::Admission DataConnectionContainer::SetCurrentDataConnections(const std::string& name,
                                                                                      const std::string& address,
                                                                                      const std::string& text,
                                                                                      unsigned long& ticket) {
    System::ScopedLock lock(lock_);
    auto same = [&](const Request& r) { return r.text == text && r.address == address; };
    auto it = table_.find(name);
    if (it == table_.end()) {
        // Counting starts at 1, which leaves 0 free for a holder without a ticket.
        ticket = ++lastTicket_;
        table_[name].inFlight = Request{ticket, address, text};
        return Admission::Send;
    }
    Line& line = it->second;
    if (same(line.inFlight)) {
        ticket = line.inFlight.ticket;
        return Admission::Join;
    }
    for (const Request& r : line.waiting) {
        if (same(r)) {
            ticket = r.ticket;
            return Admission::Join;
        }
    }
    ticket = ++lastTicket_;
    line.waiting.push_back(Request{ticket, address, text});
    return Admission::Wait;
}

bool DataConnectionContainer::CheckCurrentDataConnections(const std::string& name) {
    System::ScopedLock lock(lock_);
    return table_.count(name) > 0;
}

bool DataConnectionContainer::RemoveCurrentDataConnections(const std::string& name, Request& next) {
    System::ScopedLock lock(lock_);
    auto it = table_.find(name);
    if (it == table_.end()) return false;
    Line& line = it->second;
    if (line.waiting.empty()) {
        table_.erase(it);
        return false;
    }
    line.inFlight = std::move(line.waiting.front());
    line.waiting.pop_front();
    // A copy, because the line keeps its own for comparing later calls.
    next = line.inFlight;
    return true;
}

} // namespace dunmere
