#include "reference/ui/ReferenceLinks.h"

#include "app/ui/TMain1.h"
#include "catalogue/Database.h"
#include "reference/AbbreviationIndex.h"
#include "reference/AbbreviationMarking.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusPemerintahan1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TReferenceWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace verdalis::ui::referenceLinks {

int passCount()
{
    const TMain1 *main = TMain1::instance();
    return main ? main->Kode : 0;
}

catalogue::Query *abbreviationList()
{
    TMain1 *main = TMain1::instance();
    return main ? &main->DataPustakaSingkatan1 : nullptr;
}

catalogue::Connection *abbreviationConnection()
{
    TMain1 *main = TMain1::instance();
    return main ? &main->Koneksi2 : nullptr;
}

TPustakaSingkatan1 *abbreviationWindow()
{
    TMain1 *main = TMain1::instance();
    return main ? main->PustakaSingkatan1 : nullptr;
}

TReferenceWindow *dictionaryWindow(Dictionary dictionary)
{
    TMain1 *main = TMain1::instance();
    if (!main) {
        return nullptr;
    }
    switch (dictionary) {
    case Dictionary::Rimbawan:
        return main->KamusRimbawan1;
    case Dictionary::Konservasi:
        return main->KamusKonservasi1;
    case Dictionary::Pemerintahan:
        return main->KamusPemerintahan1;
    case Dictionary::None:
        break;
    }
    return nullptr;
}

const reference::AbbreviationIndex &abbreviationIndexOf(catalogue::Query *list)
{
    static const reference::AbbreviationIndex none;
    static reference::AbbreviationIndex cached;
    if (!list || !list->isOpen() || list->recordCount() == 0) {
        return none;
    }
    const QStringList terms = reference::abbreviationTermsOf(*list);
    if (terms != cached.terms()) {
        cached = reference::AbbreviationIndex(terms);
    }
    return cached;
}

QString searchTextOfSelection(const QString &selectedText)
{
    QString text = selectedText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

void searchRegulations(const QString &text)
{
    TMain1 *main = TMain1::instance();
    if (!main) {
        return;
    }
    main->rbKata->setChecked(true);
    main->eCari->setText(text);
    main->bCari->click();
}

void searchIn(TReferenceWindow *window, const QString &text, QWidget *caller)
{
    if (!window) {
        return;
    }
    window->eCari->setText(text);
    window->bCari->click();
    if (window != caller) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

} // namespace verdalis::ui::referenceLinks
