/*
 * Offers a list of colours as a menu and applies the picked one to the text of an editor, as its
 * foreground or its background depending on the menu's kind. The constructor makes one checkable
 * action for each entry of the shared colour list, so an action's position in m_items is also its
 * entry number. Just before the menu shows, the entry matching the text at the cursor is ticked; a
 * pick is checked against the text's protection, applied, and then announced by its entry number.
 */
#include "viewer/ui/ColourMenu.h"

#include "viewer/CharacterProperties.h"
#include "viewer/ColourMenuEntries.h"
#include "viewer/ui/TJvXPColorMenuItemPainter.h"

#include <QActionGroup>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace verdalis::ui {

namespace {

// An empty 16 x 16 image: it makes the menu keep the image area the painter draws the swatch in.
QIcon emptyImage()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

ColourMenu::ColourMenu(Kind kind, QTextEdit *editor, QWidget *parent)
    : QMenu(parent), m_kind(kind), m_editor(editor), m_painter(std::make_unique<TJvXPColorMenuItemPainter>())
{
    const QString name = kind == TextColour ? QStringLiteral("ColorMenu") : QStringLiteral("BackgroundMenu");
    setObjectName(name);
    setStyle(m_painter.get());
    m_group = new QActionGroup(this);
    // Lets the group have no ticked entry at all, which ColorMenuPopup needs when the text's
    // colour matches none of them.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QIcon image = emptyImage();
    const QList<viewer::ColourMenuEntry> &entries = viewer::colourMenuEntries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction *item = addAction(viewer::ColorMenuCaption(entries.at(i).colour));
        item->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        item->setCheckable(true);
        item->setIcon(image);
        item->setIconVisibleInMenu(true);
        item->setData(entries.at(i).colour);
        m_group->addAction(item);
        m_items.append(item);
    }
    connect(this, &QMenu::aboutToShow, this, &ColourMenu::ColorMenuPopup);
    connect(this, &QMenu::triggered, this, &ColourMenu::PickTextColor);
}

ColourMenu::~ColourMenu()
{
    setStyle(nullptr); // the painter is detached before it goes
}

void ColourMenu::ColorMenuPopup()
{
    const QTextCharFormat attributes = viewer::activeTextAttributes(m_editor->textCursor());
    const int property = m_kind == TextColour ? QTextFormat::ForegroundBrush : QTextFormat::BackgroundBrush;
    QColor colour;
    if (attributes.hasProperty(property)) {
        const QBrush brush = attributes.brushProperty(property);
        // A brush without a style counts like a missing property: the colour stays invalid.
        if (brush.style() != Qt::NoBrush) {
            colour = brush.color();
        }
    }
    const int entry = viewer::colourMenuEntryOf(colour);
    for (int i = 0; i < m_items.size(); ++i) {
        m_items.at(i)->setChecked(i == entry);
    }
}

void ColourMenu::PickTextColor(QAction *item)
{
    const int entry = int(m_items.indexOf(item));
    if (entry < 0) {
        return;
    }
    QTextCursor cursor = m_editor->textCursor();
    // Without a flag to consult, changing protected text counts as not allowed.
    const bool allowed = m_protectChanging && *m_protectChanging;
    if (!viewer::editAllowed(cursor, viewer::TextEdit::Format, allowed)) {
        QApplication::beep();
        // The click has already changed the tick, so it is set again from the unchanged text.
        ColorMenuPopup();
        return;
    }
    // In an optional group, clicking the ticked entry unticks it; this puts the tick back.
    item->setChecked(true);
    const int property = m_kind == TextColour ? QTextFormat::ForegroundBrush : QTextFormat::BackgroundBrush;
    const QColor colour = item->data().value<QColor>();
    // The entry without a colour removes the property instead of storing an invalid brush.
    if (!colour.isValid()) {
        viewer::clearActiveTextProperty(cursor, property);
        if (!cursor.hasSelection()) { // what is typed next goes on without the colour
            QTextCharFormat typing = m_editor->currentCharFormat();
            typing.clearProperty(property);
            m_editor->setCurrentCharFormat(typing);
        }
    } else {
        QTextCharFormat format;
        format.setProperty(property, QBrush(colour));
        viewer::mergeActiveTextAttributes(cursor, format);
        // With no selection, the editor's typing format needs the colour too, for the text entered
        // next.
        if (!cursor.hasSelection()) {
            m_editor->mergeCurrentCharFormat(format);
        }
    }
    emit colourPicked(entry);
}

} // namespace verdalis::ui
