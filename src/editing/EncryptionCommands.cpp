#include "editing/EncryptionCommands.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/LongOperation.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

namespace EncryptionCommands {

using TextEncryption::Form;

void registerCommands(CommandRegistry &r)
{
    using C = const CommandContext &;
    r.add("mnuencrypthHex", CommandTarget::Window, [](C c) { run(*c.doc, Form::Hex, true); });
    r.add("mnudecrypthex", CommandTarget::Window, [](C c) { run(*c.doc, Form::Hex, false); });
    r.add("mnuencryptbinary", CommandTarget::Window, [](C c) { run(*c.doc, Form::Binary, true); });
    r.add("mnudecryptbinary", CommandTarget::Window, [](C c) { run(*c.doc, Form::Binary, false); });
}

void run(Notepad &doc, Form form, bool encrypting)
{
    const QString title = encrypting ? TextEncryption::encryptTitle() : TextEncryption::decryptTitle();
    const QString prompt = encrypting ? TextEncryption::encryptPrompt() : TextEncryption::decryptPrompt();
    const std::optional<QString> key = Services::prompts().input(prompt, title, QString());
    if (!key || key->isEmpty())
        return;

    const QString text = doc.Text1->Text();
    const LongOperation busy(QString(), text.size() >= RichTextBox::LongTextChars / 2);
    const TextEncryption::Result r = encrypting ? TextEncryption::encrypt(text, *key, form)
                                                : TextEncryption::decrypt(text, *key, form);
    switch (r.status) {
    case TextEncryption::Result::Done:
        // Plain text replaces everything, character and paragraph formatting included.
        doc.Text1->setPlainParagraphs(r.text);
        break;
    case TextEncryption::Result::Refused:
        Services::prompts().message(r.message, title, PromptService::Buttons::Ok,
                                    PromptService::Icon::Critical);
        break;
    case TextEncryption::Result::NoKey:
        break;
    }
}

} // namespace EncryptionCommands
