#include "app/ui/TMain1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verdalis Versi 2.01"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verdalis Versi 2.01"));

    verdalis::ui::TMain1 main(QString(), QApplication::arguments().mid(1));
    if (!main.startedUp()) {
        return 1;
    }
    main.show();
    return QApplication::exec();
}
