#include "widgets/LookupMenu.h"
#include "widgets/MainWindowDoor.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <optional>

using verdalis::reference::Work;
using verdalis::ui::LookupMenu;
using verdalis::ui::LookupSource;
using verdalis::ui::MainWindowDoor;

namespace {

// A main window that writes down what it was asked, in order, with the events of the window around it.
class RecordingDoor : public MainWindowDoor
{
public:
    // Keeps a reference to the list, so the list is declared before the door and has to outlive
    // it.
    explicit RecordingDoor(QStringList &events) : m_events(events) {}
    QWidget *mainWindow() override { return nullptr; }
    void LoadProgress(const QString &) override {}
    void StatusProgress(const QString &) override {}
    void RefreshProgress() override {}
    void UnLoadProgress() override {}
    bool beginOperation() override { return true; }
    void endOperation() override {}
    void HideMenu() override {}
    void searchRegulations(const QString &text) override { m_events << QStringLiteral("regulations:") + text; }
    void lookUp(Work work, const QString &text, QWidget *caller) override
    {
        // A call from any other widget adds a suffix that no expected string contains, so the
        // caller is checked by the same comparison as the text. The two-argument arg() fills both
        // places in one pass, so a percent sign in the text is not taken for a place marker.
        m_events << QStringLiteral("%1:%2%3").arg(int(work)).arg(text, caller == m_caller ? "" : " (other caller)");
    }
    void showWelcomePage() override {}
    bool SimpanPengaturan(QWidget *) override { return true; }
    // Only compared by address. A test sets it after making its window, since the door is built
    // first.
    QWidget *m_caller = nullptr;

private:
    QStringList &m_events;
};

struct Window : QWidget, LookupMenu
{
    // create() needs the finished widget, which exists only once the bases are built. The menu
    // part therefore starts out default-made and is assigned here; the cast selects the assignment
    // of that base.
    Window() { static_cast<LookupMenu &>(*this) = LookupMenu::create(this); }
};

// Builds the string that RecordingDoor::lookUp writes for the right caller, so the two formats
// have to change together.
QString dictionary(Work work, const QString &text)
{
    return QStringLiteral("%1:%2").arg(int(work)).arg(text);
}

} // namespace

// Lets the optional serve as a test data column, which QTest stores by its meta type.
Q_DECLARE_METATYPE(std::optional<Work>)

class TestLookupMenu : public QObject
{
    Q_OBJECT

private slots:
    void itemsSendTheSelection_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("withDoor");
        QTest::addColumn<std::optional<Work>>("ownDictionary");
        QTest::addColumn<QStringList>("events");
        const QString read = QStringLiteral("read");
        const QString before = QStringLiteral("before sending");
        QTest::newRow("regulations") << "CariDataPeraturan1" << true << std::optional<Work>()
                                     << QStringList{read, before, "regulations:hutan desa"};
        QTest::newRow("a dictionary") << "CariKamusKonservasi1" << true << std::optional<Work>()
                                      << QStringList{read, before, dictionary(Work::KamusKonservasi, "hutan desa")};
        QTest::newRow("another dictionary than the window's")
            << "CariKamusPemerintahan1" << true << std::optional<Work>(Work::KamusRimbawan)
            << QStringList{read, before, dictionary(Work::KamusPemerintahan, "hutan desa")};
        // The window's own dictionary is answered by the window itself even though a main window
        // is present, so the door records nothing.
        QTest::newRow("the window's own dictionary")
            << "CariKamusRimbawan1" << true << std::optional<Work>(Work::KamusRimbawan)
            << QStringList{read, before, "here:hutan desa"};
        QTest::newRow("the window's own dictionary without a main window")
            << "CariKamusRimbawan1" << false << std::optional<Work>(Work::KamusRimbawan)
            << QStringList{read, before, "here:hutan desa"};
        // Without a main window the selection is still read and the step before sending still
        // runs; only the sending is left out.
        QTest::newRow("regulations without a main window")
            << "CariDataPeraturan1" << false << std::optional<Work>() << QStringList{read, before};
        QTest::newRow("a dictionary without a main window")
            << "CariKamusRimbawan1" << false << std::optional<Work>() << QStringList{read, before};
    }

    // Each look-up reads the selection once, runs the window's step before sending, then sends it: to the main
    // window as coming from this window, or to the window itself for its own dictionary.
    void itemsSendTheSelection()
    {
        QFETCH(QString, item);
        QFETCH(bool, withDoor);
        QFETCH(std::optional<Work>, ownDictionary);
        QFETCH(QStringList, events);
        QStringList seen;
        RecordingDoor door(seen);
        Window window;
        door.m_caller = &window;
        window.connectLookUps({&window, withDoor ? &door : nullptr,
                               [&seen] {
                                   seen << QStringLiteral("read");
                                   return QStringLiteral("hutan desa");
                               },
                               [&seen] { seen << QStringLiteral("before sending"); }, ownDictionary,
                               [&seen](const QString &text) { seen << QStringLiteral("here:") + text; }});
        // The action is found by its object name, so a renamed item stops at the null check below.
        auto *action = window.EditPopupMenu->findChild<QAction *>(item);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(seen, events);
    }

    // The handlers of the same names do what the items do.
    void handlersDoWhatTheItemsDo()
    {
        QStringList seen;
        RecordingDoor door(seen);
        Window window;
        door.m_caller = &window;
        // The step before sending, the own dictionary and the local answer are left out, so both
        // calls below go to the door. This reader does not log itself, hence no read entries in
        // the expected list.
        window.connectLookUps({&window, &door, [] { return QStringLiteral("gambut"); }});
        window.searchSelectionInRegulations();
        window.lookUpSelectionIn(Work::KamusPemerintahan);
        QCOMPARE(seen, (QStringList{"regulations:gambut", dictionary(Work::KamusPemerintahan, "gambut")}));
    }
};

QTEST_MAIN(TestLookupMenu)
#include "tst_lookupmenu.moc"
