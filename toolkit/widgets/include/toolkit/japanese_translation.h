#pragma once
// Qt's own texts (message box buttons, the file dialogs) in Japanese, whatever the locale.

class QCoreApplication;

namespace toolkit {

// Loads Qt's Japanese translation from the folder the system's Qt keeps its translations in and
// installs it in the application. False when the system has none.
bool installJapaneseTranslation(QCoreApplication& app);

}  // namespace toolkit
