#include "app/ui/TMain1.h"
#include "base/Version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(verdalis::base::applicationTitle());
    QApplication::setApplicationDisplayName(verdalis::base::applicationTitle());
    QApplication::setApplicationVersion(verdalis::base::versionText());

    verdalis::ui::TMain1 main(QString(), QApplication::arguments().mid(1));
    if (!main.startedUp()) {
        return 1;
    }
    main.show();
    return QApplication::exec();
}
