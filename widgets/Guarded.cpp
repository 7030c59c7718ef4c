#include "widgets/Guarded.h"

#include "base/Failure.h"
#include "widgets/Dialogs.h"

namespace verdalis::ui {

bool guarded(QWidget *parent, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const Failure &failure) {
        Dialogs::error(parent, failure.message());
        return false;
    }
}

} // namespace verdalis::ui
