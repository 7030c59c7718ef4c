#pragma once

#include <functional>

class QWidget;

namespace verdalis::ui {

// Runs a handler's work. A verdalis::Failure it throws ends the work and is shown over `parent` as an error
// message with the failure's own text. Returns whether the work ran to its end; anything else it throws passes on.
bool guarded(QWidget *parent, const std::function<void()> &work);

} // namespace verdalis::ui
