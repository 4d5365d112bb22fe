#include "print/UnlaidLayout.h"

#include <QTextDocument>

void UnlaidLayout::install(QTextDocument *doc)
{
    if (!qobject_cast<UnlaidLayout *>(doc->documentLayout()))
        doc->setDocumentLayout(new UnlaidLayout(doc));
}
