#pragma once
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Switches the process to a German locale (comma decimal mark, German day
// and month names) for the life of the object, as the user interface does
// when it starts. Uses an installed locale when there is one, else compiles
// one with localedef into the test's working folder (once; later runs reuse
// it). Available() is false when neither works; tests then skip.
class GermanLocale {
public:
    GermanLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"}) {
            if (Use(name)) return;
        }
        const std::string folder = Compiled();
        if (folder.empty()) return;
        setenv("LOCPATH", folder.c_str(), 1);
        m_setPath = true;
        Use("de_DE.UTF-8");
    }
    ~GermanLocale() {
        std::setlocale(LC_ALL, "C");
        if (m_setPath) unsetenv("LOCPATH");
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    bool Available() const { return m_ok; }

private:
    bool Use(const char* name) {
        if (!std::setlocale(LC_ALL, name)) return false;
        m_ok = std::localeconv()->decimal_point[0] == ',';
        if (!m_ok) std::setlocale(LC_ALL, "C");
        return m_ok;
    }

    static std::string Compiled() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path folder = fs::current_path(ec) / "test-locale";
        if (ec) return {};
        if (fs::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC", ec)) return folder.string();
        if (std::system("command -v localedef >/dev/null 2>&1") != 0) return {};
        // Build beside the final place and rename, so that test processes
        // running at the same time never see half a locale.
        const fs::path work = folder.string() + ".tmp" + std::to_string(getpid());
        fs::create_directories(work, ec);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (work / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        (void)std::system(command.c_str());
        if (fs::exists(work / "de_DE.UTF-8" / "LC_NUMERIC", ec)) fs::rename(work, folder, ec);
        fs::remove_all(work, ec);
        return fs::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC", ec) ? folder.string() : std::string();
    }

    bool m_ok = false;
    bool m_setPath = false;
};
