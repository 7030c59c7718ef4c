#include "viewer/ui/ReadingAidsHost.h"

#include "base/Failure.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "session/Session.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"

#include <QChildEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace verdalis::ui {

ReadingAidsHost *ReadingAidsHost::of(DocumentTabs *tabs)
{
    return tabs ? tabs->findChild<ReadingAidsHost *>(QStringLiteral("ReadingAidsHost"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

ReadingAidsHost *ReadingAidsHost::attach(DocumentTabs *tabs, QTabWidget *pages, session::Session *session,
                                         std::function<bool()> frasa, const QString &settingsFile)
{
    if (!tabs) {
        return nullptr;
    }
    if (ReadingAidsHost *host = of(tabs)) {
        return host;
    }
    return new ReadingAidsHost(tabs, pages, session, std::move(frasa), settingsFile);
}

ReadingAidsHost::ReadingAidsHost(DocumentTabs *tabs, QTabWidget *pages, session::Session *session,
                                 std::function<bool()> frasa, const QString &settingsFile)
    : QObject(tabs),
      m_tabs(tabs),
      m_pages(pages),
      m_session(session),
      m_frasa(std::move(frasa)),
      m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("ReadingAidsHost"));
    if (pages) {
        // A new tab page is added to the page control's stack, and its viewer to the page: each addition is
        // looked at once the opening lets events through, when the viewer is whole.
        if (auto *stack = pages->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            stack->installEventFilter(this);
            for (QWidget *page : stack->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                page->installEventFilter(this);
            }
        }
        connect(pages, &QTabWidget::currentChanged, this, &ReadingAidsHost::attachNewViewers);
    }
    attachNewViewers();
}

bool ReadingAidsHost::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (qobject_cast<QStackedWidget *>(watched) && child->isWidgetType()) {
            child->installEventFilter(this);
        }
        scheduleAttach();
    }
    return false;
}

void ReadingAidsHost::scheduleAttach()
{
    if (!m_attachScheduled) {
        m_attachScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_attachScheduled = false;
            attachNewViewers();
        });
    }
}

void ReadingAidsHost::attachNewViewers()
{
    if (!m_tabs) {
        return;
    }
    for (const QPointer<TDisplayIsiDokumen1> &viewer : m_tabs->DisplayDokumen) {
        if (viewer && !ReadingAids::of(viewer)) {
            attachTo(viewer);
        }
    }
}

ReadingAids *ReadingAidsHost::attachTo(TDisplayIsiDokumen1 *viewer)
{
    ReadingAidsContext context;
    context.frasa = m_frasa;
    context.matcher = [this] { return matcher(); };
    context.openRegulation = [this](qint64 noData) { openRegulation(noData); };
    context.settingsFile = m_settingsFile;
    context.ownNumber = [this, shown = QPointer<TDisplayIsiDokumen1>(viewer)] { return shown ? numberOf(shown) : 0; };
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
    if (m_pages) {
        m_pages->setCurrentIndex(m_pages->count() - 1);
    }
    attachNewViewers();
    return true;
}

const viewer::CitationMatcher *ReadingAidsHost::matcher()
{
    if (!m_matcherTried && m_session) {
        m_matcherTried = true;
        try {
            catalogue::Query whole(&m_session->Koneksi1);
            whole.setStatement(catalogue::wholeCatalogueStatement());
            whole.open();
            const std::vector<viewer::CatalogueEntry> entries = viewer::catalogueEntriesOf(whole);
            m_matcher.emplace(entries);
            for (const viewer::CatalogueEntry &entry : entries) {
                const QString caption = entry.jenisDokumen + QLatin1Char(' ') + entry.noDokumen;
                m_numberOfCaption.insert(caption, m_numberOfCaption.contains(caption) ? 0 : entry.noData);
            }
        } catch (const Failure &failure) {
            // Without the catalogue no citation becomes a link; the text reads as before.
            qWarning("%s", qPrintable(failure.message()));
        }
    }
    return m_matcher ? &*m_matcher : nullptr;
}

qint64 ReadingAidsHost::numberOf(TDisplayIsiDokumen1 *viewer)
{
    if (!m_tabs || !m_pages || !viewer) {
        return 0;
    }
    matcher();
    for (int entry = 0; entry < DocumentTabs::Capacity; ++entry) {
        if (m_tabs->DisplayDokumen[size_t(entry)] == viewer) {
            const int page = m_pages->indexOf(m_tabs->TabSheet[size_t(entry)]);
            return page >= 0 ? m_numberOfCaption.value(m_pages->tabText(page), 0) : 0;
        }
    }
    return 0;
}

} // namespace verdalis::ui
