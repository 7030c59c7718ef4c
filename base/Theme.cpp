#include "base/Theme.h"

#include <QGuiApplication>
#include <QPalette>

namespace verdalis::theme {

QString css(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString styled(QString styleSheet)
{
    styleSheet.replace(QLatin1String("@window"), css(WindowColour));
    styleSheet.replace(QLatin1String("@sky"), css(SkyBlue));
    styleSheet.replace(QLatin1String("@deep"), css(DeepBlue));
    styleSheet.replace(QLatin1String("@page"), css(PageBlue));
    return styleSheet;
}

QFont font(const QString &family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void substituteWindowsFonts()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

void useProgramPalette()
{
    QPalette palette(Qt::black, QColor(239, 239, 239), Qt::white, QColor(160, 160, 160), QColor(160, 160, 160),
                     Qt::black, Qt::white, Qt::white, QColor(239, 239, 239));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QGuiApplication::setPalette(palette);
}

} // namespace verdalis::theme
