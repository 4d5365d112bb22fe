#include "document/NotepadFeatures.h"

#include "document/Notepad.h"
#include "editing/DateTime.h"
#include "editing/EncryptionCommands.h"
#include "editing/GotoForm.h"
#include "editing/HyperlinkHandler.h"

namespace NotepadFeatures {

void install(Notepad &doc)
{
    EncryptionCommands::install(doc);
    HyperlinkHandler::install(doc);
    GotoForm::install(doc);
    DateTime::install(doc);
}

} // namespace NotepadFeatures
