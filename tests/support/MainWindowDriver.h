#pragma once

// Drives the main window's search bar as a user does: for the window tests.

#include "app/ui/TMain1.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace verdalis::testing {

// Types the text into the search box and presses Enter, in word or phrase mode.
inline void searchFor(ui::TMain1 &main, const QString &text, bool frasa = false)
{
    (frasa ? main.rbFrasa : main.rbKata)->setChecked(true);
    main.eCari->clear();
    QTest::keyClicks(main.eCari, text);
    QTest::keyClick(main.eCari, Qt::Key_Return);
}

} // namespace verdalis::testing
