#include "game/core/EvtDispatcher.h"

#include <array>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace {

struct EventList {
    bool present = false;
    // Bumped whenever the list is forgotten: a delivery running over the old list then sees it
    // as emptied, even if a new list for the same event has been started since.
    unsigned generation = 0;
    std::vector<EvtHandler> handlers;
};

std::array<EventList, EventsInfo::Count>& evts() {
    static std::array<EventList, EventsInfo::Count> map;
    return map;
}

EventList* Lookup(Events evt) {
    auto i = static_cast<std::size_t>(evt);
    return i < EventsInfo::Count ? &evts()[i] : nullptr;
}

void Forget(EventList& l) {
    l.handlers.clear();
    l.present = false;
    ++l.generation;
}

void ReportFailure(Events evt, const char* what) {
    eng::Log::Error("Event is Trigger:{}:{}", EventsInfo::Name(evt), what);
}

}  // namespace

void EvtDispatcher::AddListener(Events evt, const EvtHandler& cb) {
    EventList* l = Lookup(evt);
    if (!l) return;
    l->present = true;
    l->handlers.push_back(cb);
}

void EvtDispatcher::RemoveListener(Events evt, const EvtHandler& cb) {
    EventList* l = Lookup(evt);
    if (!l || !l->present) return;
    auto& v = l->handlers;
    // Walk from the back, each time taking out the first equal entry: every copy goes, the rest keep order.
    for (std::size_t i = v.size(); i-- > 0;) {
        if (i >= v.size() || !(v[i] == cb)) continue;
        for (std::size_t j = 0; j < v.size(); ++j) {
            if (v[j] == cb) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        }
    }
}

void EvtDispatcher::RemoveListener(Events evt) {
    EventList* l = Lookup(evt);
    if (l && l->present) Forget(*l);
}

void EvtDispatcher::RemoveAllListener() {
    for (EventList& l : evts())
        if (l.present) Forget(l);
}

bool EvtDispatcher::HasEvent(Events evt) {
    EventList* l = Lookup(evt);
    return l && l->present;
}

std::size_t EvtDispatcher::ListenerCount(Events evt) {
    EventList* l = Lookup(evt);
    return l && l->present ? l->handlers.size() : 0;
}

const EvtArgs& EvtDispatcher::EmptyArgs() {
    static const EvtArgs empty;
    return empty;
}

void EvtDispatcher::Trigger(Events evt, const EvtArgs& args) {
    EventList* l = Lookup(evt);
    if (!l || !l->present) return;
    const unsigned generation = l->generation;
    const std::size_t n = l->handlers.size();
    for (std::size_t i = n; i-- > 0;) {
        if (l->generation != generation || i >= l->handlers.size()) {
            ReportFailure(evt, "handler position out of range (handlers were removed during delivery)");
            continue;
        }
        // A copy: the handler may change the list (and so move the entry) while it runs.
        const EvtHandler h = l->handlers[i];
        if (!h) {
            eng::Log::Error("evt is NULL!!");
            continue;
        }
        try {
            h(args);
        } catch (const std::exception& e) {
            ReportFailure(evt, e.what());
        } catch (...) {
            ReportFailure(evt, "unknown failure");
        }
    }
}
