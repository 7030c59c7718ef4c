#pragma once

#include <QColor>

class QWidget;

namespace verdalis::ui {

// Shows keyboard focus on a control whose style draws none (flat and auto-raised buttons, buttons with a style
// sheet of their own): while the control has focus, a 2 px frame in the theme's deep blue (white on a deep blue
// control) is drawn just inside its edge, on top of whatever the control paints, so its layout never moves.
// The frame is a child of the control and goes with it.
void showFocusFrame(QWidget *control);

// The same for every push and tool button under `root` (and `root` itself) that takes focus; later buttons need their
// own call.
void showFocusFrames(QWidget *root);

// The colour the frame takes on a control of this background: deep blue, or white where deep blue would not show.
QColor focusFrameColour(const QColor &background);

} // namespace verdalis::ui
