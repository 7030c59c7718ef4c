#include "widgets/Icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

// The drawings are compiled into the widgets library, which nothing else in it refers to: the linker keeps them
// only when this file asks for them by name.
static void loadIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace verdalis::ui {

namespace {

// An icon painted from its SVG drawing. As an icon of pixmaps, it is never shown larger than the drawing's own
// size, so a control sized for a 16 px icon keeps its look; on a screen of more pixels per point it is painted with
// as many more pixels, and so stays sharp. The modes other than Normal are made by the style from the normal
// picture, as for an icon of pixmaps.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(std::shared_ptr<QSvgRenderer> renderer) : m_renderer(std::move(renderer)) {}

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSize drawn = m_renderer->defaultSize();
        return drawn.width() <= size.width() && drawn.height() <= size.height()
                   ? drawn
                   : drawn.scaled(size, Qt::KeepAspectRatio);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` in device pixels, `scale` device pixels per logical pixel.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize pixels = actualSize(size / scale, mode, state) * scale;
        if (pixels.isEmpty()) {
            return {};
        }
        const quint64 key = (quint64(pixels.width()) << 34) | (quint64(pixels.height()) << 4) | quint64(mode);
        auto it = m_drawn.constFind(key);
        if (it == m_drawn.constEnd()) {
            it = m_drawn.insert(key, styled(drawn(pixels), mode));
        }
        return *it;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_renderer); }
    QString key() const override { return QStringLiteral("verdalis-drawn"); }
    bool isNull() override { return false; }

private:
    QPixmap drawn(const QSize &pixels) const
    {
        QPixmap pixmap(pixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), pixels));
        return pixmap;
    }

    static QPixmap styled(const QPixmap &normal, QIcon::Mode mode)
    {
        if (mode == QIcon::Normal || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
            return normal;
        }
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    std::shared_ptr<QSvgRenderer> m_renderer;
    QHash<quint64, QPixmap> m_drawn; // by size in device pixels and mode
};

const QString kFolder = QStringLiteral(":/icons");

QIcon drawnIcon(const QString &name)
{
    QFile file(QStringLiteral("%1/%2.svg").arg(kFolder, name));
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    auto renderer = std::make_shared<QSvgRenderer>(file.readAll());
    if (!renderer->isValid()) {
        return {};
    }
    return QIcon(new DrawnIconEngine(std::move(renderer)));
}

void loadIconsOnce()
{
    static const bool loaded = (loadIconResource(), true);
    Q_UNUSED(loaded);
}

} // namespace

QIcon icon(const QString &name)
{
    loadIconsOnce();
    // Kept until the program ends, when no window is left to show them.
    static auto *icons = new QHash<QString, QIcon>;
    const auto it = icons->constFind(name);
    if (it != icons->constEnd()) {
        return *it;
    }
    return *icons->insert(name, drawnIcon(name));
}

QStringList iconNames()
{
    loadIconsOnce();
    QStringList names;
    const QStringList files = QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        names.append(QFileInfo(file).completeBaseName());
    }
    return names;
}

} // namespace verdalis::ui
