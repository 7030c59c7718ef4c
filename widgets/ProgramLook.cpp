#include "widgets/ProgramLook.h"

#include "base/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QToolTip>

namespace verdalis::ui {

namespace {

void putTooltipPalette()
{
    const QPalette palette = theme::programPalette();
    if (QToolTip::palette() != palette) {
        QToolTip::setPalette(palette);
    }
}

// Qt sends the theme change to the windows first and sets the tooltips' palette from the desktop theme after:
// the program's palette goes back on once that is done.
class TooltipPaletteKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ThemeChange || type == QEvent::ApplicationPaletteChange) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                putTooltipPalette();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_pending = false;
};

} // namespace

void useProgramLook()
{
    theme::useProgramPalette();
    putTooltipPalette();
    auto *app = QCoreApplication::instance();
    const QString keeperName = QStringLiteral("verdalis-tooltip-palette-keeper");
    if (app && !app->findChild<QObject *>(keeperName, Qt::FindDirectChildrenOnly)) {
        auto *keeper = new TooltipPaletteKeeper(app);
        keeper->setObjectName(keeperName);
        app->installEventFilter(keeper);
    }
}

} // namespace verdalis::ui
