#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QPrinter;

namespace verdalis::ui {

// Every modal message box and file dialog of the program goes through here. Tests switch on scripted
// mode: nothing modal opens, each box is recorded, and answers come from a queue the test fills.
// A box opens over the window of `parent` (the window that asked), in front of it and with the focus.
class Dialogs
{
public:
    enum class Kind { Information, Warning, Error, Question, SaveFile, OpenFile, Print, Dialog };
    enum class Choice { Yes, No, Cancel };

    struct Shown
    {
        Kind kind;
        QString caption;
        QString text;
        // The window the box was placed over; null when none was given.
        QPointer<QWidget> window = nullptr;
        // For the print dialog: the PDF file it proposes; for a save dialog: the folder it starts in.
        QString detail = QString();
    };

    // A plain message box with an OK button.
    static void information(QWidget *parent, const QString &caption, const QString &text);
    // A warning box captioned "Peringatan".
    static void warning(QWidget *parent, const QString &text);
    // A warning captioned "Peringatan" whose list of items (file names, ...) is shown in a scrolling box below
    // the text, however long it is.
    static void warningWithList(QWidget *parent, const QString &text, const QStringList &items);
    // The error text of a failed operation, captioned with the application title.
    static void error(QWidget *parent, const QString &text);
    // Yes/No with a question icon; true for Yes. `yesNoTexts`, when given, are the two buttons' captions.
    static bool question(QWidget *parent, const QString &caption, const QString &text,
                         const QStringList &yesNoTexts = QStringList());
    // "Ya", "Tidak" and "Batal" with a question icon.
    static Choice questionWithCancel(QWidget *parent, const QString &caption, const QString &text);

    // An empty result means the user cancelled. `selectedFilter` gets the chosen entry of `filter`.
    // `typeChanged`, when given, makes the typed name follow a change of the file type: it gets the typed
    // name and the newly chosen filter entry and gives the name to show.
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                                QString *selectedFilter = nullptr, const QString &suggestedName = QString(),
                                const std::function<QString(const QString &, const QString &)> &typeChanged = {});
    static QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
    // Several existing files at once; empty when the user cancelled.
    static QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter);
    // The print dialog; true when the user chose to print. Printing to a file proposes `proposedFile`.
    static bool print(QWidget *parent, QPrinter *printer, const QString &proposedFile = QString());
    // A dialog of our own shown modally over the window of `parent`; its result.
    static int exec(QDialog *dialog);

    // Scripted mode, for tests.
    static void setScripted(bool scripted);
    static bool isScripted();
    // Answers for the next questions (true = Yes); once used up, questions are answered No.
    static void setNextAnswer(bool yes);
    static void setNextChoice(Choice choice);
    // What the user does in the next dialogs of our own: the handler gets the shown dialog and gives its
    // result. Once used up, dialogs are rejected.
    static void setNextDialogAction(const std::function<int(QDialog *)> &action);
    // File names for the next file dialogs (an empty one = cancel); `filter` is the chosen entry.
    static void setNextFileName(const QString &fileName, const QString &filter = QString());
    // The files chosen in the next dialogs that choose several (an empty list = cancel).
    static void setNextFileNames(const QStringList &fileNames);
    // Whether the next print dialogs accept; once used up, they are cancelled.
    static void setNextPrint(bool accept);
    static QList<Shown> shown();
    static Shown lastShown();
    static void clearShown();
};

} // namespace verdalis::ui
