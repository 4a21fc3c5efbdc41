#include "grids/ui/CAGridHost.h"

#include <QApplication>
#include <QPrinter>

CAGridHost& GetGridHost() {
    static CAGridHost host = [] {
        CAGridHost h;
        h.setStatusText = [](const std::string&) {};
        h.beep = [] { QApplication::beep(); };
        h.printer = [] {
            // Made on first use and kept to the end: a printer may not go
            // after the application object that it lives under.
            static QPrinter* own = new QPrinter(QPrinter::HighResolution);
            return own;
        };
        h.printSetup = [] {};
        h.commands = []() -> bq::CommandManager* { return nullptr; };
        h.activeView = []() -> bq::ViewBase* { return nullptr; };
        return h;
    }();
    return host;
}
