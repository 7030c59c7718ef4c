/*
 * Hands viewers their reading aids together with callbacks into what the document tabs share. The
 * host lives as a named child of the tabs, is found again by that name, and reacts to each viewer
 * the tabs announce by building a context whose functions lead back to it. Through them a viewer
 * reaches the catalogue matcher, which is built at the first request and then kept, and the
 * opening of a regulation in a new tab.
 */
#include "viewer/ui/ReadingAidsHost.h"

#include "base/Failure.h"
#include "session/Session.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"

namespace verdalis::ui {

ReadingAidsHost *ReadingAidsHost::of(DocumentTabs *tabs)
{
    return tabs ? tabs->findChild<ReadingAidsHost *>(QStringLiteral("ReadingAidsHost"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

ReadingAidsHost *ReadingAidsHost::attach(DocumentTabs *tabs, session::Session *session, std::function<bool()> frasa,
                                         const QString &settingsFile)
{
    if (!tabs) {
        return nullptr;
    }
    // With a host already there, the session, search mode and settings file passed in this call
    // are ignored.
    if (ReadingAidsHost *host = of(tabs)) {
        return host;
    }
    return new ReadingAidsHost(tabs, session, std::move(frasa), settingsFile);
}

ReadingAidsHost::ReadingAidsHost(DocumentTabs *tabs, session::Session *session, std::function<bool()> frasa,
                                 const QString &settingsFile)
    : QObject(tabs), m_tabs(tabs), m_session(session), m_frasa(std::move(frasa)), m_settingsFile(settingsFile)
{
    // The lookup in `of` goes by this name among the direct children, so a change here must be
    // made there too.
    setObjectName(QStringLiteral("ReadingAidsHost"));
    connect(tabs, &DocumentTabs::viewerOpened, this, [this](TDisplayIsiDokumen1 *viewer) { attachTo(viewer); });
}

ReadingAids *ReadingAidsHost::attachTo(TDisplayIsiDokumen1 *viewer)
{
    ReadingAidsContext context;
    context.frasa = m_frasa;
    context.matcher = [this] { return matcher(); };
    context.openRegulation = [this](qint64 noData) { openRegulation(noData); };
    context.settingsFile = m_settingsFile;
    // The guarded pointer lets the callback outlive the viewer: it then answers 0, the number for
    // unknown.
    context.ownNumber = [shown = QPointer<TDisplayIsiDokumen1>(viewer)] {
        return shown ? shown->regulationNumber() : 0;
    };
    return ReadingAids::attach(viewer, std::move(context));
}

bool ReadingAidsHost::openRegulation(qint64 noData)
{
    if (!m_tabs || noData <= 0) {
        return false;
    }
    if (!m_tabs->LoadDokumen(QString::number(noData))) {
        return false;
    }
    m_tabs->showLastPage();
    return true;
}

const viewer::CitationMatcher *ReadingAidsHost::matcher()
{
    if (!m_matcherTried && m_session) {
        // Set before the read, so a catalogue that failed once is not queried again. Without a
        // session the flag stays unset.
        m_matcherTried = true;
        try {
            m_matcher.emplace(m_session->catalogueEntries());
        } catch (const Failure &failure) {
            // Without the catalogue no citation becomes a link; the text reads as before.
            qWarning("%s", qPrintable(failure.message()));
        }
    }
    return m_matcher ? &*m_matcher : nullptr;
}

} // namespace verdalis::ui
