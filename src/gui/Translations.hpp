#pragma once

namespace tarnel::gui {

// The program's texts in the reader's language, as LANGUAGE, LC_ALL, LC_MESSAGES or LANG name
// it: the catalogue "tarnel" from the build tree the program runs from (<bin>/locale) or from
// its installation (<bin>/../share/locale), GTK's own for the stock buttons,
// and the same catalogue for the sentences the layers below the window make.
void UseTranslations();

}  // namespace tarnel::gui
