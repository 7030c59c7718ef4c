#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <deque>
#include <utility>

namespace verdalis::ui {

namespace {

struct Script
{
    bool scripted = false;
    std::deque<bool> answers;
    std::deque<std::pair<QString, QString>> fileNames;
    std::deque<bool> prints;
    QList<Dialogs::Shown> shown;
};

Script &script()
{
    static Script s;
    return s;
}

void record(Dialogs::Kind kind, const QString &caption, const QString &text)
{
    script().shown.append(Dialogs::Shown{kind, caption, text});
}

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
    record(Kind::Information, caption, text);
    if (!script().scripted) {
        QMessageBox::information(parent, caption, text, QMessageBox::Ok);
    }
}

void Dialogs::warning(QWidget *parent, const QString &text)
{
    const QString caption = QStringLiteral("Peringatan");
    record(Kind::Warning, caption, text);
    if (!script().scripted) {
        QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
    }
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    const QString caption = QApplication::applicationName();
    record(Kind::Error, caption, text);
    if (!script().scripted) {
        QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
    }
}

bool Dialogs::question(QWidget *parent, const QString &caption, const QString &text)
{
    record(Kind::Question, caption, text);
    if (script().scripted) {
        auto &answers = script().answers;
        if (answers.empty()) {
            return false;
        }
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

QString Dialogs::saveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                              QString *selectedFilter, const QString &suggestedName,
                              const std::function<QString(const QString &, const QString &)> &typeChanged)
{
    record(Kind::SaveFile, caption, suggestedName);
    if (script().scripted) {
        return takeFileName(selectedFilter);
    }
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!suggestedName.isEmpty()) {
        dialog.selectFile(suggestedName);
    }
    if (typeChanged) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &typeChanged](const QString &f) {
            const QStringList typed = dialog.selectedFiles();
            const QString name = typed.isEmpty() ? QString() : QFileInfo(typed.constFirst()).fileName();
            const QString renamed = typeChanged(name, f);
            if (!renamed.isEmpty()) {
                dialog.selectFile(renamed);
            }
        });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    if (selectedFilter) {
        *selectedFilter = dialog.selectedNameFilter();
    }
    return dialog.selectedFiles().constFirst();
}

QString Dialogs::openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    record(Kind::OpenFile, caption, folder);
    if (script().scripted) {
        return takeFileName(nullptr);
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool Dialogs::print(QWidget *parent, QPrinter *printer)
{
    record(Kind::Print, QStringLiteral("Print"), printer ? printer->docName() : QString());
    if (script().scripted) {
        auto &prints = script().prints;
        if (prints.empty()) {
            return false;
        }
        const bool accept = prints.front();
        prints.pop_front();
        return accept;
    }
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void Dialogs::setScripted(bool scripted)
{
    script() = Script{};
    script().scripted = scripted;
}

bool Dialogs::isScripted()
{
    return script().scripted;
}

void Dialogs::setNextAnswer(bool yes)
{
    script().answers.push_back(yes);
}

void Dialogs::setNextFileName(const QString &fileName, const QString &filter)
{
    script().fileNames.emplace_back(fileName, filter);
}

void Dialogs::setNextPrint(bool accept)
{
    script().prints.push_back(accept);
}

QList<Dialogs::Shown> Dialogs::shown()
{
    return script().shown;
}

Dialogs::Shown Dialogs::lastShown()
{
    return script().shown.isEmpty() ? Shown{Kind::Information, QString(), QString()} : script().shown.constLast();
}

void Dialogs::clearShown()
{
    script().shown.clear();
}

} // namespace verdalis::ui
