#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class MainWindowDoor;

// The welcome page "Kata Sambutan": the installed page named by settings line 1 in a browser, and the
// option "Tampilkan diawal" (settings line 2), saved when "Tutup" finds it changed.
class TIntro1 : public QWidget
{
    Q_OBJECT

public:
    TIntro1(session::Session *session, MainWindowDoor *door, QWidget *parent = nullptr);

    QWidget *ToolBar1 = nullptr;
    QPushButton *bClose = nullptr;
    QCheckBox *cbTampilkan = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;
    // The state of "Tampilkan diawal" when the window was last shown.
    bool status = false;

    // Loads the page and the option.
    void FormShow();
    // Saves a changed option, then hides the window.
    void bCloseClick();

    // Whether settings line 2 asks for the welcome page at start-up: any text but "0".
    static bool shownAtStart(const QStringList &pengaturan);

signals:
    // The page has been closed (hidden).
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();

    session::Session *m_session;
    MainWindowDoor *m_door;
};

} // namespace verdalis::ui
