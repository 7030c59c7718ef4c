#pragma once

#include <QTextBrowser>

namespace verdalis::viewer {

// The viewer's text: a QTextBrowser that also draws the tab leaders of the document (dots or lines across a
// tab up to its stop, as a table of contents has them), which Qt lays out but does not draw.
class TabLeaderBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TabLeaderBrowser(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace verdalis::viewer
