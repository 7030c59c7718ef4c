#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace verdalis::tool {

// A sub-command of verdalis-tool. Each command lives in its own file and registers itself with a
// file-level `const CommandRegistration registration{...};`.
struct Command
{
    QString name;
    QString usage;                               // one line, shown by "verdalis-tool help"
    std::function<int(const QStringList &)> run; // the arguments after the command name; the exit code
};

std::vector<Command> &commands();

struct CommandRegistration
{
    explicit CommandRegistration(Command command) { commands().push_back(std::move(command)); }
};

// One regulation of a generated sample installation: its catalogue values and the body text that its
// content file and its full document both carry.
struct SampleRegulation
{
    int noData = 0;
    QString jenisDokumen;
    QString noDokumen;
    QDate tanggal;
    QString tentang;
    QString perihal;
    QString singkatan;
    // The body as numbered chapters ("BAB I ...") holding articles ("Pasal 1") with their paragraphs.
    struct Pasal
    {
        QString title;          // "Pasal 1"
        QStringList paragraphs; // "(1) ...", "(2) ..."
        QStringList listItems;  // "a. ...", "b. ..." (may be empty)
    };
    struct Bab
    {
        QString title;   // "BAB I"
        QString heading; // "KETENTUAN UMUM"
        std::vector<Pasal> pasal;
    };
    std::vector<Bab> bab;
    // A small table (first row the headings), empty when the regulation has none.
    std::vector<QStringList> table;
    // True when the regulation is in the catalogue database; false for the ones whose content file carries
    // header tags so that the start-up update adds them.
    bool catalogued = true;
};

// What has been written so far, handed to the steps that add more to the installation.
struct SampleInstallation
{
    QString folder; // the installation folder (holds pengaturan.mil), with a final '/'
    quint32 seed = 0;
    std::vector<SampleRegulation> regulations;
};

// A step of "verdalis-tool sample" that writes one more part of the installation (full documents,
// reference databases, help files). Steps run in the order of `order`, after the catalogue and the content
// files; a step returns false after printing its error to standard error.
struct SampleStep
{
    int order;
    QString name;
    std::function<bool(const SampleInstallation &)> run;
};

std::vector<SampleStep> &sampleSteps();

struct SampleStepRegistration
{
    explicit SampleStepRegistration(SampleStep step) { sampleSteps().push_back(std::move(step)); }
};

} // namespace verdalis::tool
