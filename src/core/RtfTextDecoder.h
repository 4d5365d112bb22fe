#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <map>
#include <memory>

// Turns the \'hh bytes of a run into text in the code page of their font. Bytes of a
// multi-byte code page are queued so that a character split over two \'hh decodes whole.
class RtfTextDecoder {
public:
    // Characters that would break the document's structure or mean nothing in text.
    static bool acceptable(char16_t c)
    {
        // Other control characters are text (a log's escape codes, a wrong key's output).
        if (c < 0x20)
            return c != 0 && c != '\n' && c != '\r';
        return c != 0xFDD0 && c != 0xFDD1 && c != 0xFFFC && c != 0x2029 && c != 0xFFFE
               && c != 0xFFFF;
    }

    bool isEmpty() const { return m_bytes.isEmpty(); }
    // Whether the queued bytes must be decoded before a byte of code page `cp` joins them.
    bool mustFlushFor(int cp) const
    {
        return !m_bytes.isEmpty() && (cp != m_codePage || m_bytes.size() > 65536);
    }
    void append(unsigned char b, int cp)
    {
        m_codePage = cp;
        m_bytes.append(char(b));
    }
    // Decodes and empties the queue, dropping characters that are not acceptable.
    QString take();

private:
    QStringDecoder *decoderFor(int codePage);

    QByteArray m_bytes;
    int m_codePage = 1252;
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};
