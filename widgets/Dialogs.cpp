/*
 * Opens the program's message boxes, questions, file, print and custom dialogs, and lets a script
 * stand in for the user. Each call that would open a box first appends what it would show to one
 * shared record. In scripted mode it then takes the next queued reply and returns without waiting
 * for anyone; otherwise it builds the Qt dialog and runs it modally in front of the window that
 * asked. The mode, the reply queues and the record live in a single static object, so they are
 * common to all callers. Switch scripting on before queuing replies, because switching empties
 * everything.
 */
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include <deque>
#include <utility>

namespace verdalis::ui {

namespace {

// Each kind of reply has its own first-in, first-out queue, so order matters within a kind but not
// between kinds: a queued print reply is not used up by a question.
struct Script
{
    bool scripted = false;
    std::deque<Dialogs::Choice> answers;
    std::deque<std::pair<QString, QString>> fileNames;
    std::deque<QStringList> fileNameLists;
    std::deque<bool> prints;
    std::deque<std::function<int(QDialog *)>> dialogActions;
    // Grows with each call, scripted or not, until clearShown or setScripted empties it.
    QList<Dialogs::Shown> shown;
};

// The static is built on first use, so no initialisation order between source files is involved.
// There is no locking; calls belong on the GUI thread, as the widgets themselves do.
Script &script()
{
    static Script s;
    return s;
}

// The window a box is placed over: the window of the widget that asked, else the active one.
QWidget *windowOf(QWidget *parent)
{
    if (parent) {
        return parent->window();
    }
    // An open modal dialog comes first, since a box placed over a window it blocks could end up
    // beneath it. The result can be null when the program has no active window.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// Must run before the box opens: without a parent, windowOf looks at the active window, which
// would be the new box itself once that is up.
void record(Dialogs::Kind kind, const QString &caption, const QString &text, QWidget *parent,
            const QString &detail = QString())
{
    script().shown.append(Dialogs::Shown{kind, caption, text, windowOf(parent), detail});
}

// An empty queue answers No, so an unexpected question in a script declines instead of blocking.
Dialogs::Choice takeAnswer()
{
    auto &answers = script().answers;
    if (answers.empty()) {
        return Dialogs::Choice::No;
    }
    const Dialogs::Choice choice = answers.front();
    answers.pop_front();
    return choice;
}

bool staysOnTop(const QWidget *window)
{
    if (!window) {
        return false;
    }
    // The native window exists only once the widget has been created on screen. When it does, its
    // flags are used; before that only the widget's own flags are available.
    const QWindow *handle = window->windowHandle();
    return handle ? handle->flags().testFlag(Qt::WindowStaysOnTopHint)
                  : window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Shows a modal dialog in front of the window that asked and gives it the focus: over a window kept above
// the others it is kept above too, so it never opens behind the window it belongs to.
int execInFront(QDialog &dialog)
{
    // The flag goes on before show, because changing window flags on a visible widget hides it.
    if (staysOnTop(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr)) {
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    // Modality also has to be set before show to take effect. show returns at once, which lets
    // raise and activateWindow act on a visible window; exec then blocks until the dialog is
    // closed.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    return dialog.exec();
}

void messageBox(QMessageBox::Icon icon, QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, windowOf(parent));
    execInFront(box);
}

// The print dialog's own messages about the chosen file, in the program's language.
class PrintDialogTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // A QTranslator with no catalogue loaded reports itself empty. This one serves its texts from
    // code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", so Qt goes on to the other translators and
        // finally to the source text. Texts outside the print dialog are therefore unaffected.
        if (qstrcmp(context, "QPrintDialog") != 0 || !sourceText) {
            return QString();
        }
        const QLatin1String source(sourceText);
        // The source must match Qt's wording exactly, line break included; a text that differs
        // stays untranslated. Keep %1 in the translation, since the file name is filled in there
        // afterwards.
        if (source == QLatin1String("File %1 is not writable.\nPlease choose a different file name.")) {
            return QStringLiteral("Berkas %1 tidak dapat ditulis.\nSilakan pilih nama berkas lain.");
        }
        if (source == QLatin1String("%1 is a directory.\nPlease choose a different file name.")) {
            return QStringLiteral("%1 adalah sebuah folder.\nSilakan pilih nama berkas lain.");
        }
        if (source == QLatin1String("%1 already exists.\nDo you want to overwrite it?")) {
            return QStringLiteral("%1 sudah ada.\nApakah berkas itu akan ditimpa?");
        }
        if (source == QLatin1String("File exists")) {
            return QStringLiteral("Berkas sudah ada");
        }
        return QString();
    }
};

void installPrintDialogTexts()
{
    static PrintDialogTexts *texts = nullptr;
    // Installs one translator per process, owned by the application object. Without an application
    // nothing is stored, so a later call tries again.
    if (!texts && QCoreApplication::instance()) {
        texts = new PrintDialogTexts(QCoreApplication::instance());
        QCoreApplication::installTranslator(texts);
    }
}

// Serves both saving and opening a single file. An empty queue returns an empty name, the same
// result as a cancelled dialog, and leaves the caller's filter untouched.
QString takeFileName(QString *selectedFilter)
{
    auto &names = script().fileNames;
    if (names.empty()) {
        return {};
    }
    auto [name, filter] = names.front();
    names.pop_front();
    if (selectedFilter) {
        *selectedFilter = filter;
    }
    return name;
}

} // namespace

void Dialogs::information(QWidget *parent, const QString &caption, const QString &text)
{
    record(Kind::Information, caption, text, parent);
    if (!script().scripted) {
        messageBox(QMessageBox::Information, parent, caption, text);
    }
}

void Dialogs::warning(QWidget *parent, const QString &text)
{
    const QString caption = QStringLiteral("Peringatan");
    record(Kind::Warning, caption, text, parent);
    if (!script().scripted) {
        messageBox(QMessageBox::Warning, parent, caption, text);
    }
}

void Dialogs::warningWithList(QWidget *parent, const QString &text, const QStringList &items)
{
    const QString caption = QStringLiteral("Peringatan");
    // The record holds message and items as one text: "Missing" with items a and b becomes three
    // lines, "Missing", "a" and "b".
    record(Kind::Warning, caption, text + QLatin1Char('\n') + items.join(QLatin1Char('\n')), parent);
    if (script().scripted) {
        return;
    }
    QDialog box(windowOf(parent));
    box.setWindowTitle(caption);
    box.setObjectName(QStringLiteral("ListWarning"));
    auto *layout = new QVBoxLayout(&box);
    auto *label = new QLabel(text, &box);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *list = new QPlainTextEdit(items.join(QLatin1Char('\n')), &box);
    list->setReadOnly(true);
    // One item stays on one line; long ones scroll sideways instead of wrapping.
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMinimumSize(420, 160);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    execInFront(box);
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    const QString caption = QApplication::applicationName();
    record(Kind::Error, caption, text, parent);
    if (!script().scripted) {
        messageBox(QMessageBox::Critical, parent, caption, text);
    }
}

// True only for Yes. A queued Cancel, an empty queue or closing the box all count as false, and No
// is the default button so that a stray Enter does not agree.
bool Dialogs::question(QWidget *parent, const QString &caption, const QString &text, const QStringList &yesNoTexts)
{
    record(Kind::Question, caption, text, parent);
    if (script().scripted) {
        return takeAnswer() == Choice::Yes;
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, windowOf(parent));
    box.setDefaultButton(QMessageBox::No);
    // Custom button texts apply only when exactly two are given, Yes first; otherwise the standard
    // captions remain.
    if (yesNoTexts.size() == 2) {
        box.button(QMessageBox::Yes)->setText(yesNoTexts.at(0));
        box.button(QMessageBox::No)->setText(yesNoTexts.at(1));
    }
    return execInFront(box) == QMessageBox::Yes;
}

Dialogs::Choice Dialogs::questionWithCancel(QWidget *parent, const QString &caption, const QString &text)
{
    record(Kind::Question, caption, text, parent);
    if (script().scripted) {
        return takeAnswer();
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    windowOf(parent));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ya"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Tidak"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Batal"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button act as Cancel, so leaving the box is never taken for
    // No.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (execInFront(box)) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}

QString Dialogs::saveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                              QString *selectedFilter, const QString &suggestedName,
                              const std::function<QString(const QString &, const QString &)> &typeChanged)
{
    // For a save, the recorded text is the suggested name and the detail is the folder; the open
    // dialogs record the folder as the text.
    record(Kind::SaveFile, caption, suggestedName, parent, folder);
    if (script().scripted) {
        return takeFileName(selectedFilter);
    }
    QFileDialog dialog(windowOf(parent), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!suggestedName.isEmpty()) {
        dialog.selectFile(suggestedName);
    }
    if (typeChanged) {
        // Capturing typeChanged and the dialog by reference works because the connection ends with
        // the dialog, which is destroyed before this function returns.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &typeChanged](const QString &f) {
            const QStringList typed = dialog.selectedFiles();
            // The callback gets the bare name, not the path: "/docs/a.rtf" is passed as "a.rtf".
            // If it returns "a.html" that name is put in the box; an empty result keeps what the
            // user typed.
            const QString name = typed.isEmpty() ? QString() : QFileInfo(typed.constFirst()).fileName();
            const QString renamed = typeChanged(name, f);
            if (!renamed.isEmpty()) {
                dialog.selectFile(renamed);
            }
        });
    }
    if (execInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    if (selectedFilter) {
        *selectedFilter = dialog.selectedNameFilter();
    }
    return dialog.selectedFiles().constFirst();
}

QString Dialogs::openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    record(Kind::OpenFile, caption, folder, parent);
    if (script().scripted) {
        return takeFileName(nullptr);
    }
    QFileDialog dialog(windowOf(parent), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// Scripted replies come from a queue of lists, separate from the single names used by
// openFileName. An empty list means cancelled.
QStringList Dialogs::openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter)
{
    record(Kind::OpenFile, caption, folder, parent);
    if (script().scripted) {
        auto &lists = script().fileNameLists;
        if (lists.empty()) {
            return {};
        }
        const QStringList names = lists.front();
        lists.pop_front();
        return names;
    }
    QFileDialog dialog(windowOf(parent), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (execInFront(dialog) != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

// The dialog must not be null and stays owned by the caller. With no action queued, a script gets
// Rejected and the dialog is never shown.
int Dialogs::exec(QDialog *dialog)
{
    record(Kind::Dialog, dialog->windowTitle(), QString(), dialog->parentWidget());
    if (script().scripted) {
        auto &actions = script().dialogActions;
        if (actions.empty()) {
            return QDialog::Rejected;
        }
        // The action is copied and removed before it runs, because pop_front destroys the queued
        // one and the action may itself open another dialog, which must get the next entry.
        const std::function<int(QDialog *)> action = actions.front();
        actions.pop_front();
        // The dialog is made visible so the action can work on it as a user would. The action's
        // return value becomes the result, whatever the dialog's own result code is.
        dialog->show();
        const int result = action(dialog);
        dialog->hide();
        return result;
    }
    return execInFront(*dialog);
}

bool Dialogs::print(QWidget *parent, QPrinter *printer, const QString &proposedFile)
{
    // Done before the dialog is built, so its messages find the translations.
    installPrintDialogTexts();
    record(Kind::Print, QStringLiteral("Print"), printer ? printer->docName() : QString(), parent, proposedFile);
    if (script().scripted) {
        auto &prints = script().prints;
        if (prints.empty()) {
            return false;
        }
        const bool accept = prints.front();
        prints.pop_front();
        return accept;
    }
    QPrintDialog dialog(printer, windowOf(parent));
    // Without a file of its own the dialog would make one up from the job title, which is a full path once a
    // document has been exported; propose the caller's file instead.
    if (!proposedFile.isEmpty() && printer && printer->outputFileName().isEmpty()) {
        // Looks up the dialog's own file name field by its object name. If the dialog has no such
        // field, the proposal is simply not shown.
        if (auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
            box->setText(proposedFile);
        }
    }
    return execInFront(dialog) == QDialog::Accepted;
}

// Replaces the whole state, whichever mode is chosen: replies queued earlier and the record are
// lost, so call this before any of the setNext functions.
void Dialogs::setScripted(bool scripted)
{
    script() = Script{};
    script().scripted = scripted;
}

bool Dialogs::isScripted()
{
    return script().scripted;
}

// Shares one queue with setNextChoice. After setNextAnswer(true) and
// setNextChoice(Choice::Cancel), the first question gets Yes and the second gets Cancel, whichever
// of the two question functions asks.
void Dialogs::setNextAnswer(bool yes)
{
    script().answers.push_back(yes ? Choice::Yes : Choice::No);
}

void Dialogs::setNextChoice(Choice choice)
{
    script().answers.push_back(choice);
}

// The action is called with the dialog passed to exec and must return the result code that exec
// should report.
void Dialogs::setNextDialogAction(const std::function<int(QDialog *)> &action)
{
    script().dialogActions.push_back(action);
}

// The filter is handed back only to a saveFileName caller that passed selectedFilter; openFileName
// drops it.
void Dialogs::setNextFileName(const QString &fileName, const QString &filter)
{
    script().fileNames.emplace_back(fileName, filter);
}

void Dialogs::setNextFileNames(const QStringList &fileNames)
{
    script().fileNameLists.push_back(fileNames);
}

void Dialogs::setNextPrint(bool accept)
{
    script().prints.push_back(accept);
}

// Returns a copy, so the caller's list does not change when more boxes are recorded.
QList<Dialogs::Shown> Dialogs::shown()
{
    return script().shown;
}

// With nothing recorded this gives an Information entry with empty texts instead of failing, so
// check shown() when the difference matters.
Dialogs::Shown Dialogs::lastShown()
{
    return script().shown.isEmpty() ? Shown{Kind::Information, QString(), QString()} : script().shown.constLast();
}

// Empties only the record; the mode and the queued replies stay.
void Dialogs::clearShown()
{
    script().shown.clear();
}

} // namespace verdalis::ui
