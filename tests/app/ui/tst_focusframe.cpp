// Every control that takes focus shows it: each is grabbed without and with keyboard focus, and the two pictures
// differ. The flat and auto-raised buttons, which the style draws no focus for, show the program's focus frame.

#include "app/ui/SecondaryWindows.h"
#include "app/ui/TMain1.h"
#include "app/ui/TPengaturan1.h"
#include "base/Theme.h"
#include "collection/ui/TTambahPeraturan1.h"
#include "info/ui/TAbout1.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustaka1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/TOlahData1.h"
#include "widgets/Dialogs.h"
#include "widgets/FocusFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;

namespace {

using Opening = std::function<QWidget *(TMain1 &)>;

// The command bar and the document viewer draw their own focus frames and are left out here.
bool ownedElsewhere(const QWidget *w)
{
    // The walk starts at the widget itself, so the bar and the viewer are left out along with
    // everything inside them. The viewer is recognised by its class name as a string, which needs
    // no header of it here.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("pTop") || p->inherits("verdalis::ui::TDisplayIsiDokumen1")) {
            return true;
        }
    }
    return false;
}

// Returns the controls that Tab could reach in the window as it stands now. The list depends on
// what is visible and enabled at the moment of the call, so it must be taken after the window has
// been opened and activated.
QList<QWidget *> focusableControls(QWidget *window)
{
    QList<QWidget *> controls;
    // findChildren() does not return the widget it is called on, so that one is added by hand. It
    // stays in the list only if it is embedded in another window; a top-level one such as TMain1
    // is dropped by the isWindow() test below.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // The bit test accepts every policy that includes Tab, StrongFocus and WheelFocus among
        // them, but not ClickFocus. A control with a focus proxy would pass its focus on. A
        // control scrolled out of sight still counts as visible, but its visible region is empty.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            !w->isWindow() && !w->visibleRegion().isEmpty() && !ownedElsewhere(w)) {
            controls.append(w);
        }
    }
    return controls;
}

// Runs waiting events first, so that a focus change has taken effect. grab() draws the widget and
// its children only: a frame laid over the control by a sibling would not show in the picture.
// Both pictures get the same format, so comparing them compares colours alone.
QImage picture(QWidget *w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Opening)

class TestFocusFrame : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;
    std::unique_ptr<Installation> m_install;
    // Made by the tests that need it, since two of the tests here work without a main window;
    // resetting the null pointer in cleanup() then does nothing.
    std::unique_ptr<TMain1> m_main;

private slots:
    // Runs before each data row too, so what one row opens or searches for does not carry over
    // into the next.
    void init()
    {
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
        m_install->addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung",
                             "Kawasan lindung");
        // Both texts contain "hutan" and "lindung", the words that the search page and result card
        // rows look for.
        m_install->addContent("1001.mil", "Undang-undang tentang kehutanan dan hutan lindung.");
        m_install->addContent("4003.mil", "Kawasan hutan lindung dijaga.");
    }

    void cleanup()
    {
        // The main window was started on the installation's folder and so has to go before it.
        m_main.reset();
        m_install.reset();
    }

    void theFrameStandsOutOfItsBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("paper") << QColor(Qt::white);
        QTest::newRow("sky") << verdalis::theme::SkyBlue;
        QTest::newRow("page") << verdalis::theme::PageBlue;
        QTest::newRow("deep") << verdalis::theme::DeepBlue;
    }

    // A colour has a contrast of 1 with itself, so focusFrameColour() cannot answer DeepBlue for
    // the "deep" row and must choose by background. The limit of 3 is lower than the 4.5 asked of
    // texts, as a frame only has to be seen, not read.
    void theFrameStandsOutOfItsBackground()
    {
        QFETCH(QColor, background);
        QVERIFY(verdalis::theme::contrast(verdalis::ui::focusFrameColour(background), background) >= 3.0);
    }

    // Each row opens one window or panel and returns it. Where a panel is returned rather than the
    // main window, only the controls inside that panel are examined.
    void focusShowsOnEveryControl_data()
    {
        QTest::addColumn<Opening>("open");
        QTest::newRow("search page") << Opening([](TMain1 &main) -> QWidget * {
            verdalis::testing::searchFor(main, QStringLiteral("hutan"));
            return &main;
        });
        // The page view is chosen before the search, so this row examines the controls of the
        // cards where the row above has those of the result list.
        QTest::newRow("result cards") << Opening([](TMain1 &main) -> QWidget * {
            verdalis::testing::searchPageOf(main)->JvRollOut2->click(); // to the page view
            verdalis::testing::searchFor(main, QStringLiteral("lindung"));
            return &main;
        });
        QTest::newRow("Pustaka") << Opening([](TMain1 &main) -> QWidget * {
            QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
            return main.windows().Pustaka1;
        });
        QTest::newRow("Bantuan") << Opening([](TMain1 &main) -> QWidget * {
            QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
            return main.windows().Bantuan1;
        });
        QTest::newRow("Olah Data") << Opening([](TMain1 &main) -> QWidget * {
            commandBarOf(main)->bOlahData->click();
            return main.windows().OlahData1;
        });
        QTest::newRow("dictionary") << Opening([](TMain1 &main) -> QWidget * {
            main.lookUp(verdalis::reference::Work::KamusRimbawan, QStringLiteral("hutan"), &main);
            return main.windows().KamusRimbawan1;
        });
        QTest::newRow("abbreviations") << Opening([](TMain1 &main) -> QWidget * {
            main.windows().PustakaSingkatan1->show();
            return main.windows().PustakaSingkatan1;
        });
        QTest::newRow("settings") << Opening([](TMain1 &main) -> QWidget * {
            main.windows().Pengaturan1->show();
            return main.windows().Pengaturan1;
        });
        QTest::newRow("welcome page") << Opening([](TMain1 &main) -> QWidget * {
            main.showWelcomePage();
            return main.windows().Intro1;
        });
        QTest::newRow("adding regulations") << Opening([](TMain1 &main) -> QWidget * {
            main.windows().TambahPeraturan1->show();
            return main.windows().TambahPeraturan1;
        });
        // About and find are made here, with the main window as parent, instead of being taken
        // from main.windows(). The find dialog has no delete-on-close set here and stays until
        // cleanup() destroys the main window.
        QTest::newRow("about") << Opening([](TMain1 &main) -> QWidget * {
            auto *about = new verdalis::ui::TAbout1(&main.session(), &main);
            about->setAttribute(Qt::WA_DeleteOnClose);
            about->show();
            return about;
        });
        QTest::newRow("find") << Opening([](TMain1 &main) -> QWidget * {
            auto *find = new verdalis::ui::FindDialog(&main);
            find->show();
            return find;
        });
    }

    // Takes a picture of each control before and after it gets the focus and collects those whose
    // two pictures are equal, so that one run names every control without a mark.
    void focusShowsOnEveryControl()
    {
        QFETCH(Opening, open);
        m_main = std::make_unique<TMain1>(m_install->folder());
        QVERIFY(m_main->startedUp());
        m_main->resize(1024, 740);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QWidget *window = open(*m_main);
        QVERIFY(window && window->isVisible());
        window->window()->activateWindow();
        // A widget has focus only while its window is active. Without this wait each control could
        // fail the hasFocus() test below and be skipped, and the test would pass without having
        // compared anything.
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        // Focus moved by the keyboard, which the style's own focus marks wait for: the mark Qt puts on a window
        // when Tab moves the focus in it.
        window->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        const QList<QWidget *> controls = focusableControls(window);
        QVERIFY(!controls.isEmpty());
        QStringList unmarked;
        for (QWidget *control : controls) {
            // Somewhere else has focus first, a control of the same window that is not this one.
            window->window()->setFocus(Qt::OtherFocusReason);
            // If the window's focus ends up on this very control, there is no picture without
            // focus to compare with, and the control is passed over without being reported.
            if (control->hasFocus()) {
                continue;
            }
            const QImage without = picture(control);
            control->setFocus(Qt::TabFocusReason);
            if (!control->hasFocus()) {
                continue; // a control that gives its focus on, such as a box's inner field
            }
            const QImage with = picture(control);
            // The class name goes into the message because a control may have no object name.
            if (with == without) {
                unmarked.append(QStringLiteral("%1 (%2)").arg(control->objectName(),
                                                              QString::fromLatin1(control->metaObject()->className())));
            }
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("\n"))));
    }

    void aPanelOpenedFromTheKeyboardTakesTheFocus_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("keyboard") << true;
        QTest::newRow("mouse") << false;
    }

    // Opens the same panel once with the space bar and once with the mouse. By keyboard the focus
    // must move into the panel; by mouse it must stay on the button that opened it.
    void aPanelOpenedFromTheKeyboardTakesTheFocus()
    {
        QFETCH(bool, keyboard);
        m_main = std::make_unique<TMain1>(m_install->folder());
        QVERIFY(m_main->startedUp());
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QPushButton *opener = commandBarOf(*m_main)->bOlahData;
        // Both rows start with the focus on the opener, so the keyboard row shows that it moved
        // and the mouse row that it did not.
        opener->setFocus(Qt::TabFocusReason);
        if (keyboard) {
            m_main->setAttribute(Qt::WA_KeyboardFocusChange); // as Tab leaves it
            QTest::keyClick(opener, Qt::Key_Space);
        } else {
            // The mark is set or cleared explicitly in each branch, so the result does not hang on
            // what the setFocus() call with a Tab reason left behind.
            m_main->setAttribute(Qt::WA_KeyboardFocusChange, false);
            QTest::mouseClick(opener, Qt::LeftButton);
        }
        verdalis::ui::TOlahData1 *panel = m_main->windows().OlahData1;
        QVERIFY(panel->isVisible());
        if (keyboard) {
            // The entries that need a document are disabled on the search page: adding is the first one left.
            QCOMPARE(QApplication::focusWidget(), panel->bOlahData3);
        } else {
            QCOMPARE(QApplication::focusWidget(), opener);
        }
    }

    // Tries the frame on two bare buttons in a window of its own, where sizes and positions are
    // fixed and single pixels can be checked.
    void theFrameFollowsFocusAndKeepsTheLayout()
    {
        QWidget window;
        auto *flat = new QPushButton(QStringLiteral("Datar"), &window);
        flat->setFlat(true);
        flat->setGeometry(10, 10, 120, 24);
        auto *other = new QPushButton(QStringLiteral("Lain"), &window);
        other->setGeometry(10, 50, 120, 24);
        verdalis::ui::showFocusFrames(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Activating the window may already have given the focus to the flat button, the first in
        // tab order. Moving it away makes sure that the first picture shows the button without a
        // frame.
        other->setFocus();
        const QImage before = picture(flat);
        flat->setFocus(Qt::TabFocusReason);
        const QImage focused = picture(flat);
        QVERIFY(focused != before);
        // The frame has to fit inside the button: showing it must neither move nor enlarge the
        // control.
        QCOMPARE(flat->geometry(), QRect(10, 10, 120, 24));
        // The frame is deep blue, just inside the edge.
        QCOMPARE(focused.pixelColor(0, 12), verdalis::theme::DeepBlue);
        // Positions count from the button's own corner, and it is 120 by 24 pixels. Columns 0 and
        // 1 at half height show a left side two pixels wide; row 22 is the last but one, as the
        // rows end at 23, so the bottom side is checked as well.
        QCOMPARE(focused.pixelColor(1, 12), verdalis::theme::DeepBlue);
        QCOMPARE(focused.pixelColor(60, 22), verdalis::theme::DeepBlue);
        other->setFocus(Qt::TabFocusReason);
        // Once the focus has left, the button must match its first picture pixel for pixel, so no
        // trace of the frame may remain.
        QCOMPARE(picture(flat), before);
    }
};

// The tests show widgets and wait for active windows, so they need the full QApplication that this
// macro makes, on a platform where a window can become active.
QTEST_MAIN(TestFocusFrame)
#include "tst_focusframe.moc"
