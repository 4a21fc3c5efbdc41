#pragma once

// What the interface tests of the seating dialogs and the application's
// small windows share: a settings file of their own, and screenshots for a
// person to look at.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <string>

// Points the settings file at a fresh temporary folder while it lives.
class TempSettings {
public:
    TempSettings() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_old = old, m_hadOld = true;
        setenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit().constData(), 1);
    }
    ~TempSettings() {
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    QString Folder() const { return m_dir.path(); }
    QString File() const { return m_dir.path() + "/Banquora/Banquora.conf"; }

private:
    QTemporaryDir m_dir;
    std::string m_old;
    bool m_hadOld = false;
};

// Saves what the widget shows as <build>/test-artefacts/<name>.png.
inline void SaveScreenshot(QWidget& widget, const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath() + "/../test-artefacts");
    dir.mkpath(".");
    widget.grab().save(dir.filePath(name + ".png"));
}
