#pragma once

namespace verdalis::translation {

// Installs the Indonesian texts of Qt's own strings that the windows show: message-box and dialog buttons
// ("&Ya", "&Tidak", "Batal", "OK"), the file and print dialogs, the context menus of edit boxes and text views,
// and Qt's error texts that reach a message box. Debian's Qt has no Indonesian translation, so the program carries
// its own, built into the executable. Call it once after the application object exists; false when the
// translation could not be loaded (the windows then show Qt's English texts).
bool installQtTranslation();

} // namespace verdalis::translation
