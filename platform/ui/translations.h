#pragma once
// Qt's own texts (the buttons of the boxes, the print and file dialogs) in the suite's
// language, from the Traditional Chinese translation of Qt that the system installs.
#include <QString>

namespace ui {

// Installs Qt's zh_TW translation (qtbase) into the application once; where a text has no
// translation, or the file is missing, Qt's English text stays. Returns whether it loaded.
bool installQtTranslations();

// Where Qt's translation files are looked for.
QString qtTranslationsFolder();

} // namespace ui
