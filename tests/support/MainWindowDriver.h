#pragma once

// Drives the main window's search bar as a user does, and keeps the windows' per-user settings away from the
// real user: for the window tests.

#include "app/ui/TMain1.h"
#include "search/ui/SearchPage.h"
#include "support/MainWindowControls.h"

#include <QByteArray>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace verdalis::testing {

// Types the text into the search box and presses Enter, in word or phrase mode.
inline void searchFor(ui::TMain1 &main, const QString &text, bool frasa = false)
{
    ui::SearchPage *page = searchPageOf(main);
    (frasa ? page->rbFrasa : page->rbKata)->setChecked(true);
    page->eCari->clear();
    QTest::keyClicks(page->eCari, text);
    QTest::keyClick(page->eCari, Qt::Key_Return);
}

// Whether a search run or a document opening is in progress, asked as another window asks before starting one
// (an operation that could begin is ended again at once).
inline bool operationRunning(ui::TMain1 &main)
{
    if (!main.beginOperation()) {
        return true;
    }
    main.endOperation();
    return false;
}

// For as long as it lives, the user's configuration folder (where the windows keep their places and the last
// folders used) is a temporary folder of its own: a test neither reads nor changes the real user's.
class TemporaryUserConfig
{
public:
    TemporaryUserConfig() : m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    ~TemporaryUserConfig()
    {
        if (m_hadOld) {
            qputenv("XDG_CONFIG_HOME", m_old);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    TemporaryUserConfig(const TemporaryUserConfig &) = delete;
    TemporaryUserConfig &operator=(const TemporaryUserConfig &) = delete;

    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadOld;
    QByteArray m_old;
};

} // namespace verdalis::testing
