/*
 * Computes contrast ratios, turns colours into style sheet text, and builds and guards the
 * application's palette. Style sheets take their colours through styled() and surfaceCss(), which
 * both go through css(); palettes take them through onSurface() and onBase(), which change a copy
 * and hand it back. useProgramPalette() sets programPalette() on the application and leaves one
 * PaletteKeeper behind, an event filter that sets it again when a palette change brings a
 * different one. The application object must exist by then, since without it no keeper is
 * installed.
 */
#include "base/Theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <cmath>

namespace verdalis::theme {

namespace {

// Relative luminance, from 0 for black to 1 for white. Alpha is ignored, so contrast() holds for
// opaque colours only.
double luminance(const QColor &colour)
{
    // Undoes the sRGB curve before the channels are weighted: 128 becomes 0.502 and then about
    // 0.216, well below half.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// Puts the program's palette back when the application is given another one: a desktop switching its colour
// scheme while the program runs, or a platform theme pushing its palette onto the application.
class PaletteKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application receives the events of other objects too, so those not
        // addressed to the application itself pass by.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange &&
            !m_restoring && QGuiApplication::palette() != programPalette()) {
            // setPalette() can send the same event again before it returns; the flag keeps that
            // nested event from starting another restoration.
            m_restoring = true;
            QGuiApplication::setPalette(programPalette());
            m_restoring = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_restoring = false;
};

} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString css(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString styled(QString styleSheet)
{
    // The longer names first: "@window" begins "@windowText".
    styleSheet.replace(QLatin1String("@windowText"), css(WindowSurface.text));
    styleSheet.replace(QLatin1String("@skyText"), css(SkySurface.text));
    styleSheet.replace(QLatin1String("@deepText"), css(DeepSurface.text));
    styleSheet.replace(QLatin1String("@pageText"), css(PageSurface.text));
    styleSheet.replace(QLatin1String("@paperText"), css(PaperSurface.text));
    styleSheet.replace(QLatin1String("@middle"), css(MiddleBlue));
    // Plain text replacement: a longer word that begins with a colour name is changed too, so
    // "@skyline" would become "rgb(166, 202, 240)line". The inserted text holds no "@", so a later
    // replacement cannot touch it.
    styleSheet.replace(QLatin1String("@window"), css(WindowColour));
    styleSheet.replace(QLatin1String("@sky"), css(SkyBlue));
    styleSheet.replace(QLatin1String("@deep"), css(DeepBlue));
    styleSheet.replace(QLatin1String("@page"), css(PageBlue));
    styleSheet.replace(QLatin1String("@paper"), css(Paper));
    return styleSheet;
}

QString surfaceCss(const Surface &surface)
{
    return QStringLiteral("background: %1; color: %2;").arg(css(surface.background), css(surface.text));
}

QPalette onSurface(QPalette palette, const Surface &surface)
{
    // Without a colour group, setColor() sets active, inactive and disabled alike, so disabled
    // text on this surface is not greyed.
    palette.setColor(QPalette::Window, surface.background);
    palette.setColor(QPalette::WindowText, surface.text);
    palette.setColor(QPalette::ButtonText, surface.text);
    return palette;
}

QPalette onBase(QPalette palette, const Surface &surface)
{
    palette.setColor(QPalette::Base, surface.background);
    palette.setColor(QPalette::Text, surface.text);
    return palette;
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
    // A plain flag without a lock, so calls belong on one thread.
    done = true;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

QPalette programPalette()
{
    // Fusion's light palette, role by role: {active and inactive, disabled}.
    struct Role
    {
        QPalette::ColorRole role;
        QColor normal;
        QColor disabled;
    };
    const QColor grey(239, 239, 239);
    const QColor disabledText(190, 190, 190);
    // Placeholder text a little darker than Fusion's half-transparent black, which reads at 4:1 on white; the
    // selection a little darker than Fusion's (48, 140, 198), under which white reads at 3.7:1 only.
    const QColor placeholder(0, 0, 0, 145);
    // White on this blue: luminance 1 against about 0.177, so 1.05 / 0.227 gives about 4.6:1.
    const QColor selection(42, 123, 174);
    const Role roles[] = {
        {QPalette::WindowText, Qt::black, disabledText},
        {QPalette::Button, grey, grey},
        {QPalette::Light, Qt::white, Qt::white},
        {QPalette::Midlight, QColor(202, 202, 202), QColor(202, 202, 202)},
        {QPalette::Dark, QColor(159, 159, 159), disabledText},
        {QPalette::Mid, QColor(184, 184, 184), QColor(184, 184, 184)},
        {QPalette::Text, Qt::black, disabledText},
        {QPalette::BrightText, Qt::white, Qt::white},
        {QPalette::ButtonText, Qt::black, disabledText},
        {QPalette::Base, Qt::white, grey},
        {QPalette::Window, grey, grey},
        {QPalette::Shadow, QColor(118, 118, 118), QColor(177, 177, 177)},
        {QPalette::Highlight, selection, QColor(145, 145, 145)},
        {QPalette::HighlightedText, Qt::white, Qt::white},
        {QPalette::Link, QColor(0, 0, 255), QColor(0, 0, 255)},
        // Fusion's visited links are a bright magenta that reads at 3:1 on white.
        {QPalette::LinkVisited, QColor(170, 0, 170), QColor(170, 0, 170)},
        {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
        {QPalette::NoRole, Qt::black, Qt::black},
        {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(255, 255, 220)},
        {QPalette::ToolTipText, Qt::black, Qt::black},
        {QPalette::PlaceholderText, placeholder, placeholder},
    };
    QPalette palette;
    // Active and inactive share a colour, so a window keeps its look when it loses the focus. A
    // role without a row above is not set here and stays open to another palette when the two are
    // resolved.
    for (const Role &r : roles) {
        palette.setColor(QPalette::Active, r.role, r.normal);
        palette.setColor(QPalette::Inactive, r.role, r.normal);
        palette.setColor(QPalette::Disabled, r.role, r.disabled);
    }
    return palette;
}

void useProgramPalette()
{
    QGuiApplication::setPalette(programPalette());
    auto *app = QCoreApplication::instance();
    const QString keeperName = QStringLiteral("verdalis-palette-keeper");
    // A second call sets the palette again but adds no second keeper. The keeper is looked up by
    // object name because PaletteKeeper has no Q_OBJECT and so no class of its own to search for;
    // as a child of the application it is deleted with it.
    if (app && !app->findChild<QObject *>(keeperName, Qt::FindDirectChildrenOnly)) {
        auto *keeper = new PaletteKeeper(app);
        keeper->setObjectName(keeperName);
        app->installEventFilter(keeper);
    }
}

} // namespace verdalis::theme
