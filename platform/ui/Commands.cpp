/*
 * Finds handlers by id and walks a route of targets to settle what state a command has and who
 * runs it. Handlers and update handlers share the Entries lookup, so ids and ranges follow the
 * same rules for both. Execute asks Query first and then searches the route again, so the target
 * that decides the state need not be the one that runs the command.
 */
#include "platform/ui/Commands.h"

#include <algorithm>
#include <exception>

namespace bq {

// A single entry beats a range, even one registered later. With ranges 100 to 199 and then 150 to
// 160, id 155 gets the second and id 170 the first. The pointer holds only until the entries
// change.
template <class F>
const F* CommandTarget::Entries<F>::Find(int id) const {
    if (auto it = single.find(id); it != single.end()) return &it->second;
    // The range registered last wins, as a single entry registered later
    // would replace an earlier one.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        if (id >= it->first.first && id <= it->first.last) return &it->second;
    return nullptr;
}

// Of the ranges, only those covering exactly this id go. A wider range stays and still answers for
// the id, so HasCommand may remain true afterwards.
template <class F>
void CommandTarget::Entries<F>::Remove(int id) {
    single.erase(id);
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                [id](const auto& r) { return r.first.first == id && r.first.last == id; }),
                 ranges.end());
}

void CommandTarget::OnCommand(int id, std::function<void()> run) {
    m_commands.single[id] = [run = std::move(run)](int) { run(); };
}

void CommandTarget::OnCommandRange(int first, int last, Handler run) {
    m_commands.ranges.push_back({{first, last}, std::move(run)});
}

void CommandTarget::OnUpdate(int id, Updater update) { m_updates.single[id] = std::move(update); }

void CommandTarget::OnUpdateRange(int first, int last, Updater update) {
    m_updates.ranges.push_back({{first, last}, std::move(update)});
}

void CommandTarget::RemoveCommand(int id) {
    m_commands.Remove(id);
    m_updates.Remove(id);
}

bool CommandTarget::HasCommand(int id) const { return m_commands.Find(id) != nullptr; }

bool CommandTarget::HasUpdate(int id) const { return m_updates.Find(id) != nullptr; }

bool CommandTarget::RunCommand(int id) {
    const Handler* run = m_commands.Find(id);
    if (!run) return false;
    // A copy: the handler may register or remove commands of this target.
    const Handler call = *run;
    call(id);
    return true;
}

bool CommandTarget::RunUpdate(CommandState& state) {
    const Updater* update = m_updates.Find(state.GetId());
    if (!update) return false;
    const Updater call = *update;
    call(state);
    return true;
}

std::vector<CommandTarget*> CommandRouter::GetRoute() const {
    std::vector<CommandTarget*> route = m_route ? m_route() : std::vector<CommandTarget*>{};
    route.erase(std::remove(route.begin(), route.end(), nullptr), route.end());
    return route;
}

CommandState CommandRouter::Query(int id) const { return Query(id, GetRoute()); }

CommandState CommandRouter::Query(int id, const std::vector<CommandTarget*>& route) {
    // Worked out over the whole route before any update handler runs, so a view's update handler
    // can tell that its document runs the command.
    const bool handled =
        std::any_of(route.begin(), route.end(), [id](CommandTarget* t) { return t && t->HasCommand(id); });
    CommandState state(id, handled);
    for (CommandTarget* target : route)
        if (target && target->RunUpdate(state)) return state;
    // Needed because a new state starts out enabled, even when nobody handles the id.
    state.Enable(handled);
    return state;
}

bool CommandRouter::Execute(int id) { return Execute(id, GetRoute()); }

bool CommandRouter::Execute(int id, const std::vector<CommandTarget*>& route) {
    // A shortcut or a stale button may ask for a command that is not
    // available now: the state is checked again before anything runs.
    if (!Query(id, route).IsEnabled()) return false;
    for (CommandTarget* target : route) {
        if (!target || !target->HasCommand(id)) continue;
        try {
            return target->RunCommand(id);
        } catch (const std::exception& e) {
            if (m_report) m_report(id, e.what());
        } catch (...) {
            if (m_report) m_report(id, std::string());
        }
        // A handler that threw still counts as run: no later target is tried, since part of the
        // work may be done.
        return true;
    }
    // Reached when an update handler enabled the command without asking IsHandled and no target
    // runs it.
    return false;
}

}  // namespace bq
