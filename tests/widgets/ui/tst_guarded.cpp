// A handler's work run through guarded(), with the message boxes scripted: a Failure becomes one error message
// over the window that asked, and the handler learns whether its work ran to its end.
#include "widgets/Guarded.h"

#include "base/Failure.h"
#include "widgets/Dialogs.h"

#include <QLineEdit>
#include <QTest>

#include <stdexcept>

using verdalis::Failure;
using verdalis::ui::Dialogs;
using verdalis::ui::guarded;

namespace {

// The three ways a window hands its work to guarded().
enum class Form { Plain, Prefixed, WithStepOnFailure };

} // namespace

Q_DECLARE_METATYPE(Form)

namespace {

const QString kPrefix = QStringLiteral("Dokumen tidak dapat dicetak ke \"surat.pdf\": ");

// What happened around the work: the step run on failure, and what had been shown when it ran.
struct Steps
{
    bool workEnded = false;
    bool failureStepRan = false;
    int shownWhenFailureStepRan = -1;
};

bool runGuarded(Form form, QWidget *parent, const std::function<void()> &work, Steps &steps)
{
    const auto wrapped = [&] {
        work();
        steps.workEnded = true;
    };
    switch (form) {
    case Form::Plain:
        return guarded(parent, wrapped);
    case Form::Prefixed:
        return guarded(parent, kPrefix, wrapped);
    case Form::WithStepOnFailure:
        return guarded(parent, wrapped, [&steps] {
            steps.failureStepRan = true;
            steps.shownWhenFailureStepRan = int(Dialogs::shown().size());
        });
    }
    return false;
}

void addFormRows()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("expectedPrefix");
    QTest::newRow("the failure's own text") << Form::Plain << QString();
    QTest::newRow("a prefix before the failure's text") << Form::Prefixed << kPrefix;
    QTest::newRow("a step of its own before the message") << Form::WithStepOnFailure << QString();
}

} // namespace

class TestGuarded : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShown();
    }

    void aFailureIsOneErrorMessageOverTheWindowThatAsked_data() { addFormRows(); }

    void aFailureIsOneErrorMessageOverTheWindowThatAsked()
    {
        QFETCH(Form, form);
        QFETCH(QString, expectedPrefix);
        QWidget window;
        auto *field = new QLineEdit(&window); // the handler belongs to a control inside the window
        Steps steps;

        const bool ran = runGuarded(
            form, field, [] { throw Failure(QStringLiteral("Berkas \"surat.rtf\" tidak dapat dibaca.")); }, steps);

        QVERIFY(!ran);
        QVERIFY(!steps.workEnded);
        const QList<Dialogs::Shown> shown = Dialogs::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().kind, Dialogs::Kind::Error);
        QCOMPARE(shown.constFirst().text, expectedPrefix + QStringLiteral("Berkas \"surat.rtf\" tidak dapat dibaca."));
        QCOMPARE(shown.constFirst().window.data(), &window);
        if (form == Form::WithStepOnFailure) {
            QVERIFY(steps.failureStepRan);
            QCOMPARE(steps.shownWhenFailureStepRan, 0); // the step comes before the message
        }
    }

    void aPrefixIsTakenAsItIs()
    {
        // Neither the prefix nor the failure's text is read as a pattern: "%1" in a file name stays "%1".
        QWidget window;
        const bool ran = guarded(&window, QStringLiteral("Dokumen tidak dapat dicetak ke \"100%1.pdf\": "),
                                 [] { throw Failure(QStringLiteral("disk penuh (%2)")); });

        QVERIFY(!ran);
        QCOMPARE(Dialogs::lastShown().text,
                 QStringLiteral("Dokumen tidak dapat dicetak ke \"100%1.pdf\": disk penuh (%2)"));
    }

    void aWorkThatEndsShowsNothing_data() { addFormRows(); }

    void aWorkThatEndsShowsNothing()
    {
        QFETCH(Form, form);
        QWidget window;
        Steps steps;
        int done = 0;

        const bool ran = runGuarded(
            form, &window, [&done] { ++done; }, steps);

        QVERIFY(ran);
        QVERIFY(steps.workEnded);
        QCOMPARE(done, 1);
        QVERIFY(!steps.failureStepRan);
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void anotherExceptionPassesOn_data() { addFormRows(); }

    void anotherExceptionPassesOn()
    {
        QFETCH(Form, form);
        QWidget window;
        Steps steps;

        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 runGuarded(
                                     form, &window, [] { throw std::runtime_error("bug"); }, steps));

        QVERIFY(!steps.workEnded);
        QVERIFY(!steps.failureStepRan);
        QVERIFY(Dialogs::shown().isEmpty());
    }
};

QTEST_MAIN(TestGuarded)
#include "tst_guarded.moc"
