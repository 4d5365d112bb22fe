#pragma once

class QTextDocument;

// Whether writing a document as plain text would drop something the user can see: character
// formatting other than the document's default font, paragraph formatting, lists, tables,
// pictures and objects. The address highlighting (blue and underlined, no link target) is
// redone on every load and does not count.
namespace PlainTextLoss {

bool wouldLose(const QTextDocument *doc);

} // namespace PlainTextLoss
