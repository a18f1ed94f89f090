/*
 * Keeps queues of planned failures, one per host operation and one per request code, which tests
 * fill and the host's calls consume. A call asks for its fault through Take or TakeRequest; both
 * use TakeFrom, which looks only at the front of the queue. The queues live in one static table
 * that Clear and the platform reset empty.
 */
#include "HostFaults.hpp"

#include "PlatformState.hpp"

#include <deque>
#include <map>

namespace {

struct Fault {
    int skip = 0;
    GSErrCode error = NoError;
};

struct FaultTable {
    std::map<HostOp, std::deque<Fault>> ops;
    std::map<API_RequestCode, std::deque<Fault>> requests;
};

FaultTable& Faults()
{
    static FaultTable table;
    return table;
}

// Skips are counted for the front fault only. With queued faults {skip 2, A} and {skip 1, B},
// calls one and two succeed, the third gives A, the fourth succeeds and the fifth gives B.
template <class Key>
GSErrCode TakeFrom(std::map<Key, std::deque<Fault>>& table, Key key)
{
    const auto it = table.find(key);
    if (it == table.end() || it->second.empty()) return NoError;
    Fault& next = it->second.front();
    if (next.skip > 0) {
        --next.skip;
        return NoError;
    }
    const GSErrCode error = next.error;
    it->second.pop_front();
    return error;
}

void ResetFaults() { HostFaults::Clear(); }
const PlatformResetRegistration resetFaults(&ResetFaults);

}  // namespace

namespace HostFaults {

void FailNext(HostOp op, GSErrCode error, int skip) { Faults().ops[op].push_back({skip, error}); }

void FailNextRequest(API_RequestCode code, GSErrCode error, int skip)
{
    Faults().requests[code].push_back({skip, error});
}

void Clear()
{
    Faults().ops.clear();
    Faults().requests.clear();
}

// Counts faults, not calls: one that is still skipping counts as one.
int Pending()
{
    int count = 0;
    for (const auto& [op, queue] : Faults().ops) count += static_cast<int>(queue.size());
    for (const auto& [code, queue] : Faults().requests) count += static_cast<int>(queue.size());
    return count;
}

GSErrCode Take(HostOp op) { return TakeFrom(Faults().ops, op); }
GSErrCode TakeRequest(API_RequestCode code) { return TakeFrom(Faults().requests, code); }

}  // namespace HostFaults
