#pragma once

#include "reference/ReferenceWorks.h"

#include <QString>

class QWidget;

namespace verdalis::ui {

// What a secondary window may ask of the main window. The main window implements it; every window that
// gets one in its constructor also works without (a null door), its requests then doing nothing.
class MainWindowDoor
{
public:
    virtual ~MainWindowDoor() = default;

    // The window that message boxes and dialogs of a request are placed over.
    virtual QWidget *mainWindow() = 0;

    // The progress indicator: shown with a status, its status changed, refreshed (letting pending
    // messages through), closed. `ProgressScope` closes it on every path out of an operation.
    virtual void LoadProgress(const QString &status) = 0;
    virtual void StatusProgress(const QString &status) = 0;
    virtual void RefreshProgress() = 0;
    virtual void UnLoadProgress() = 0;

    // A search or an opening runs at most one at a time: false when one is running already.
    virtual bool beginOperation() = 0;
    virtual void endOperation() = 0;

    // Closes the drop-down panels of the command bar.
    virtual void HideMenu() = 0;

    // Word mode, the text into the main search box, and the search run as a click on "Cari" does.
    virtual void searchRegulations(const QString &text) = 0;
    // The text into a reference window's search box and its search run; the window is shown unless it is
    // `caller` itself. An empty text lists every entry.
    virtual void lookUp(reference::Work work, const QString &text, QWidget *caller) = 0;
    // The welcome page, shown modal.
    virtual void showWelcomePage() = 0;

    // Writes the settings file and confirms over the window of `caller` (the main window when null); a
    // failure is reported instead. Returns whether it was written.
    virtual bool SimpanPengaturan(QWidget *caller = nullptr) = 0;
};

// Shows the progress indicator for as long as it lives: closed when the scope ends, whichever way.
class ProgressScope
{
public:
    ProgressScope(MainWindowDoor *door, const QString &status) : m_door(door)
    {
        if (m_door) {
            m_door->LoadProgress(status);
        }
    }
    ~ProgressScope() { close(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    void status(const QString &text)
    {
        if (m_door) {
            m_door->StatusProgress(text);
        }
    }
    void refresh()
    {
        if (m_door) {
            m_door->RefreshProgress();
        }
    }
    void close()
    {
        if (m_door) {
            m_door->UnLoadProgress();
            m_door = nullptr;
        }
    }

private:
    MainWindowDoor *m_door;
};

} // namespace verdalis::ui
