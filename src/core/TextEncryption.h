#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// The key-based scrambling behind the Encryption commands. Each character's Windows-1252 code
// is combined by exclusive-or with a stream drawn from the key's decimal digits, and the result
// is written as two hexadecimal or eight binary digits per character, so it survives as plain
// text. Lengths are unlimited; a text encrypted in either form decrypts back exactly.
namespace TextEncryption {

enum class Form { Hex, Binary };

// The prompts of the four commands (two blanks after the first full stop).
QString encryptPrompt();   // "Enter the encryption key.  This key will be ..."
QString encryptTitle();    // "Encrypt"
QString decryptPrompt();
QString decryptTitle();    // "Decrypt"

struct Result {
    enum Status {
        Done,     // `text` is the new document text
        NoKey,    // empty key: the command ends quietly, the document unchanged
        Refused,  // `message` names the first character Windows-1252 cannot represent, or says
                  // that pictures cannot be encrypted
    };
    Status status = Done;
    QString text;
    QString message;
    bool ok() const { return status == Done; }
};

// The key as the decimal codes of its characters written one after another ("A" -> "65").
// nullopt when a character has no Windows-1252 code; `badIndex` then gets its index.
std::optional<QByteArray> KeyDigits(QStringView key, qsizetype *badIndex = nullptr);

// Eight binary digits, most significant first; values outside 0..255 saturate bit by bit.
QString ByteToBinary(int value);
// Up to eight characters; each "1" at position i (0-based) adds 2^(7-i), anything else adds
// nothing, missing positions count as "0" ("101" -> 160).
int BinaryToByte(QStringView bits);
// The leading hexadecimal digits (either case) of up to two characters; none gives 0.
int HexToByte(QStringView digits);

// Encrypts the whole text. Refused when the key or the text holds a character that
// Windows-1252 cannot represent, or the text holds a picture (U+FFFC).
Result encrypt(QStringView text, QStringView key, Form form);
// Decrypts the whole text. A text not in the expected form decrypts to other characters
// without complaint (a group that is no number reads as 0); an odd hexadecimal digit or a
// short binary group at the end is read on its own. Refused only for the key.
Result decrypt(QStringView text, QStringView key, Form form);

} // namespace TextEncryption
