#pragma once

#include <QList>
#include <QMenu>

#include <memory>

class QActionGroup;
class QTextEdit;

namespace verdalis::ui {

class TJvXPColorMenuItemPainter;

// One of the editor's two colour menus, dropped down from the format bar: `ColorMenu` sets the text
// colour, `BackgroundMenu` the background colour of the editor's active text (the selection, or the word at
// the caret). Seventeen radio items from Black to White and "Automatic", each with a swatch of its colour.
class ColourMenu : public QMenu
{
    Q_OBJECT

public:
    enum Kind { TextColour, BackgroundColour };

    // Named "ColorMenu" or "BackgroundMenu" after its kind; its items "<menu name>Item0" to "...Item16".
    ColourMenu(Kind kind, QTextEdit *editor, QWidget *parent = nullptr);
    ~ColourMenu() override;

    Kind kind() const { return m_kind; }
    // The 17 items in table order; each carries its colour as its data (the automatic one an invalid QColor).
    QList<QAction *> items() const { return m_items; }
    // The changes to protected text the editor allows at the moment (the viewer's FProtectChanging); without
    // a flag, a colour that would change protected text is refused.
    void setProtectChangingFlag(const bool *flag) { m_protectChanging = flag; }

    // Before the menu drops down: checks the item of the active text's colour, or none when it is not in the
    // menu. Characters without an explicit colour check "Automatic".
    void ColorMenuPopup();
    void BackgroundMenuPopup() { ColorMenuPopup(); }
    // An item clicked: checks it and gives the active text its colour; "Automatic" removes the explicit colour.
    void PickTextColor(QAction *item);
    void PickBackgroundColor(QAction *item) { PickTextColor(item); }

signals:
    // After a colour has been applied.
    void colourPicked(int entry);

private:
    Kind m_kind;
    QTextEdit *m_editor;
    const bool *m_protectChanging = nullptr;
    std::unique_ptr<TJvXPColorMenuItemPainter> m_painter;
    QActionGroup *m_group = nullptr;
    QList<QAction *> m_items;
};

} // namespace verdalis::ui
