#include "document/NotepadFeatures.h"

#include "document/Notepad.h"

namespace NotepadFeatures {

void install(Notepad &doc)
{
    Q_UNUSED(doc);
}

} // namespace NotepadFeatures
