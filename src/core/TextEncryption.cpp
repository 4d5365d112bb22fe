#include "core/TextEncryption.h"
#include "core/HexDigits.h"

#include "core/CodePage.h"

#include <array>
#include <cstring>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace TextEncryption {

QString encryptPrompt()
{
    return QStringLiteral("Enter the encryption key.  This key will be vital for decrypting this text later.");
}
QString encryptTitle() { return QStringLiteral("Encrypt"); }
QString decryptPrompt()
{
    return QStringLiteral("Enter the decryption key.  This is the key that was typed for encryption.");
}
QString decryptTitle() { return QStringLiteral("Decrypt"); }

namespace {

// The binary form is eight times the text: on a large result, first-touch page faults cost
// more than the encryption itself, so ask for huge pages where the kernel offers them.
void preferLargePages(void *data, size_t bytes)
{
#ifdef __linux__
    constexpr uintptr_t huge = 2 * 1024 * 1024;
    if (bytes < 4 * huge)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// Windows-1252 code, or -1. Most text is Latin-1 range, so skip the table search for it.
inline int codeOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    const auto b = CodePage::fromUnicode(QChar(u));
    return b ? int(*b) : -1;
}

// Index of the first character without a code, or -1.
qsizetype firstUnencodable(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (codeOf(s[i].unicode()) < 0)
            return i;
    return -1;
}

// The character at `i` shown in a message, a surrogate pair as one character.
QString describe(QStringView s, qsizetype i)
{
    QStringView ch = s.mid(i, 1);
    char32_t cp = s[i].unicode();
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        ch = s.mid(i, 2);
        cp = QChar::surrogateToUcs4(s[i], s[i + 1]);
    }
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(ch.toString(), QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0'));
}

Result refuse(const QString &message)
{
    Result r;
    r.status = Result::Refused;
    r.message = message;
    return r;
}

// The key stream, or a result that ends the command.
std::optional<Result> keyProblem(QStringView key, QByteArray &digits)
{
    if (key.isEmpty()) {
        Result r;
        r.status = Result::NoKey;
        return r;
    }
    qsizetype bad = -1;
    auto d = KeyDigits(key, &bad);
    if (!d)
        return refuse(QStringLiteral("The character %1 cannot be used in a key.").arg(describe(key, bad)));
    digits = *d;
    return std::nullopt;
}

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The eight binary digits of every byte, for one copy per character.
constexpr auto kBinary = [] {
    std::array<std::array<char16_t, 8>, 256> t{};
    for (int v = 0; v < 256; ++v)
        for (int bit = 0; bit < 8; ++bit)
            t[v][bit] = (v >> (7 - bit)) & 1 ? u'1' : u'0';
    return t;
}();

} // namespace

std::optional<QByteArray> KeyDigits(QStringView key, qsizetype *badIndex)
{
    QByteArray out;
    out.reserve(key.size() * 3);
    for (qsizetype i = 0; i < key.size(); ++i) {
        const int code = codeOf(key[i].unicode());
        if (code < 0) {
            if (badIndex)
                *badIndex = i;
            return std::nullopt;
        }
        out += QByteArray::number(code);
    }
    return out;
}

QString ByteToBinary(int value)
{
    QString out(8, u'0');
    int weight = 128;
    for (int i = 0; i < 8; ++i, weight /= 2) {
        if (value >= weight) {
            out[i] = u'1';
            value -= weight;
        }
    }
    return out;
}

int BinaryToByte(QStringView bits)
{
    int value = 0;
    const qsizetype n = qMin<qsizetype>(bits.size(), 8);
    for (qsizetype i = 0; i < n; ++i)
        if (bits[i] == u'1')
            value += 1 << (7 - i);
    return value;
}

int HexToByte(QStringView digits)
{
    int value = 0;
    const qsizetype n = qMin<qsizetype>(digits.size(), 2);
    for (qsizetype i = 0; i < n; ++i) {
        const int v = hexDigitValue(digits[i].unicode());
        if (v < 0)
            break;
        value = value * 16 + v;
    }
    return value;
}

Result encrypt(QStringView text, QStringView key, Form form)
{
    QByteArray digits;
    if (auto stop = keyProblem(key, digits))
        return *stop;
    // A picture (or other object) stands in the text as one invisible character.
    if (text.contains(QChar::ObjectReplacementCharacter))
        return refuse(QStringLiteral("Pictures cannot be encrypted. Remove the pictures from the document, "
                                     "then encrypt it again."));
    const qsizetype bad = firstUnencodable(text);
    if (bad >= 0)
        return refuse(QStringLiteral("The character %1 cannot be encrypted.").arg(describe(text, bad)));

    const int width = form == Form::Hex ? 2 : 8;
    Result r;
    r.text.resize(text.size() * width);
    char16_t *out = reinterpret_cast<char16_t *>(r.text.data());
    preferLargePages(out, r.text.size() * sizeof(char16_t));
    const char *k = digits.constData();
    const qsizetype keyLen = digits.size();
    qsizetype ki = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int x = k[ki] ^ codeOf(text[i].unicode());
        if (++ki == keyLen)
            ki = 0;
        if (form == Form::Hex) {
            *out++ = kHexDigits[x >> 4];
            *out++ = kHexDigits[x & 15];
        } else {
            std::memcpy(out, kBinary[x].data(), 8 * sizeof(char16_t));
            out += 8;
        }
    }
    return r;
}

Result decrypt(QStringView text, QStringView key, Form form)
{
    QByteArray digits;
    if (auto stop = keyProblem(key, digits))
        return *stop;

    const qsizetype width = form == Form::Hex ? 2 : 8;
    Result r;
    r.text.resize((text.size() + width - 1) / width);
    QChar *out = r.text.data();
    const char *k = digits.constData();
    const qsizetype keyLen = digits.size();
    qsizetype ki = 0;
    for (qsizetype i = 0; i < text.size(); i += width) {
        const QStringView group(text.data() + i, qMin(width, text.size() - i));
        const int value = form == Form::Hex ? HexToByte(group) : BinaryToByte(group);
        *out++ = CodePage::toUnicode(static_cast<unsigned char>(k[ki] ^ value));
        if (++ki == keyLen)
            ki = 0;
    }
    return r;
}

} // namespace TextEncryption
