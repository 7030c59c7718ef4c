#pragma once

namespace verdalis::ui {

// The program's own light look on whatever desktop: the theme's palette on the application (theme::
// useProgramPalette) and on the tooltips, which Qt gives the desktop theme's tooltip colours at start and at every
// theme change; both are put back after a change of the desktop's theme while the program runs.
void useProgramLook();

} // namespace verdalis::ui
