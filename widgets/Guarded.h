#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace verdalis::ui {

// Runs a handler's work. A verdalis::Failure it throws ends the work and is shown over `parent` as an error
// message with the failure's own text. Returns whether the work ran to its end; anything else it throws passes on.
bool guarded(QWidget *parent, const std::function<void()> &work);

// As above, with `prefix` put before the failure's text, for a message that says what could not be done:
// "Dokumen tidak dapat dicetak ke \"surat.pdf\": " and then the failure's own words.
bool guarded(QWidget *parent, const QString &prefix, const std::function<void()> &work);

// As above, and when the work fails `onFailure` runs before the message shows, so that the user meets the
// message over what is left once the failed work is taken back (a progress window closed, a half-made page
// removed, a cleared result).
bool guarded(QWidget *parent, const std::function<void()> &work, const std::function<void()> &onFailure);

} // namespace verdalis::ui
