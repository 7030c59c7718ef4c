/*
 * Loads the Indonesian translation from the program's resources and installs it.
 */
#include "translations/QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace verdalis::translation {

bool installQtTranslation()
{
    // The application owns the translator, which must stay alive while installed.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/verdalis_id.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace verdalis::translation
