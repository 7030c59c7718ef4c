#pragma once

#include <functional>

class QWidget;

namespace verdalis::ui {

// Esc closes `window`: a press of Esc that no control of the window uses for itself (an open drop-down list,
// a menu) runs `close`, by default the window's own close.
void closeOnEscape(QWidget *window, std::function<void()> close = {});

} // namespace verdalis::ui
