#pragma once
#include "core/TextEncryption.h"

class CommandRegistry;
class Notepad;

// The Format menu's Encryption commands: ask for a key, then replace the whole text of the
// window with its encrypted or decrypted form as plain text.
namespace EncryptionCommands {

void registerCommands(CommandRegistry &registry);

// One command on one window; the document is left untouched on cancel, an empty key or a
// refusal (which is reported).
void run(Notepad &doc, TextEncryption::Form form, bool encrypting);

} // namespace EncryptionCommands
