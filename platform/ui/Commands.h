#pragma once

// Commands by numeric id, routed through a chain of targets.
//
// Every window, view, document adapter or the application that answers a
// command derives from CommandTarget and registers, per id (or id range), a
// handler that runs the command and, where the command is not always
// available, an update handler that enables or checks it. A route is the
// list of targets in the order they are asked: the active view, its
// document, the child frame, the main frame, then the application. The first
// target with a handler runs the command; the first target with an update
// handler decides its state. A command that no target handles is disabled,
// and one that some target handles but none updates is enabled.
//
// Plain C++: the Qt layer (CommandManager) turns the states into QActions.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bq {

// What an update handler sets for one command.
class CommandState {
public:
    explicit CommandState(int id = 0, bool handled = false) : m_id(id), m_handled(handled) {}

    int GetId() const { return m_id; }
    // Whether some target on the route runs the command. An update handler
    // that enables a command by a rule (a document is open) leaves it
    // disabled when nobody runs it.
    bool IsHandled() const { return m_handled; }

    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(bool on = true) {
        m_checkable = true;
        m_checked = on;
    }

    bool IsEnabled() const { return m_enabled; }
    bool IsCheckable() const { return m_checkable; }
    bool IsChecked() const { return m_checked; }

private:
    int m_id;
    bool m_handled;
    bool m_enabled = true;
    bool m_checkable = false;
    bool m_checked = false;
};

class CommandTarget {
public:
    using Handler = std::function<void(int id)>;
    using Updater = std::function<void(CommandState& state)>;

    CommandTarget() = default;
    virtual ~CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;

    // Registers the handler of a command (replacing one registered before).
    void OnCommand(int id, std::function<void()> run);
    // One handler for every id from `first` to `last`; it receives the id.
    void OnCommandRange(int first, int last, Handler run);
    void OnUpdate(int id, Updater update);
    void OnUpdateRange(int first, int last, Updater update);
    // Forgets the handler and the update handler of an id.
    void RemoveCommand(int id);

    bool HasCommand(int id) const;
    bool HasUpdate(int id) const;
    // False when the target has no handler for the id.
    bool RunCommand(int id);
    // False when the target has no update handler for the id.
    bool RunUpdate(CommandState& state);

private:
    struct Range {
        int first;
        int last;
    };
    template <class F>
    struct Entries {
        std::unordered_map<int, F> single;
        std::vector<std::pair<Range, F>> ranges;
        const F* Find(int id) const;
        void Remove(int id);
    };
    Entries<Handler> m_commands;
    Entries<Updater> m_updates;
};

// Asks the targets of the route in order.
class CommandRouter {
public:
    // The targets of the moment, innermost first; null entries are skipped.
    using RouteSource = std::function<std::vector<CommandTarget*>()>;
    // Shows the text of a command that failed with an exception.
    using FailureReporter = std::function<void(int id, const std::string& what)>;

    void SetRouteSource(RouteSource source) { m_route = std::move(source); }
    void SetFailureReporter(FailureReporter report) { m_report = std::move(report); }

    std::vector<CommandTarget*> GetRoute() const;
    // The state of a command along the route.
    CommandState Query(int id) const;
    static CommandState Query(int id, const std::vector<CommandTarget*>& route);
    // Runs the command when its state along the route is enabled; true when
    // a handler ran. An exception thrown by the handler is reported and does
    // not leave this call.
    bool Execute(int id);
    // The same along a given route (the Tasks bar sends its commands to the
    // application alone).
    bool Execute(int id, const std::vector<CommandTarget*>& route);

private:
    RouteSource m_route;
    FailureReporter m_report;
};

}  // namespace bq
