/*
 * Three public overloads feed one try/catch that turns a Failure into an error box and a false
 * result, an empty prefix or callback leaving that part out.
 */
#include "widgets/Guarded.h"

#include "base/Failure.h"
#include "widgets/Dialogs.h"

namespace verdalis::ui {

namespace {

bool runGuarded(QWidget *parent, const QString &prefix, const std::function<void()> &work,
                const std::function<void()> &onFailure)
{
    try {
        work();
        return true;
    } catch (const Failure &failure) {
        // Runs outside the try block, so a Failure thrown by onFailure itself reaches the caller
        // and the message is not shown.
        if (onFailure) {
            onFailure();
        }
        Dialogs::error(parent, prefix + failure.message());
        return false;
    }
}

} // namespace

bool guarded(QWidget *parent, const std::function<void()> &work)
{
    return runGuarded(parent, QString(), work, {});
}

bool guarded(QWidget *parent, const QString &prefix, const std::function<void()> &work)
{
    return runGuarded(parent, prefix, work, {});
}

bool guarded(QWidget *parent, const std::function<void()> &work, const std::function<void()> &onFailure)
{
    return runGuarded(parent, QString(), work, onFailure);
}

} // namespace verdalis::ui
