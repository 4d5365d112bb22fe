#include "core/RtfTextDecoder.h"

#include "core/CodePage.h"

namespace {

QByteArray decoderName(int cp)
{
    switch (cp) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(cp);
    }
}

} // namespace

QString RtfTextDecoder::take()
{
    QStringDecoder *dec = decoderFor(m_codePage);
    QString s = dec ? dec->decode(m_bytes) : CodePage::decode1252(m_bytes);
    m_bytes.clear();
    qsizetype k = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (acceptable(s[i].unicode()))
            s[k++] = s[i];
    s.truncate(k);
    return s;
}

QStringDecoder *RtfTextDecoder::decoderFor(int cp)
{
    if (cp == 1252 || cp <= 0)
        return nullptr;
    auto it = m_decoders.find(cp);
    if (it == m_decoders.end()) {
        auto dec = std::make_unique<QStringDecoder>(decoderName(cp).constData(),
                                                    QStringDecoder::Flag::Stateless);
        if (!dec->isValid())
            dec.reset();
        it = m_decoders.emplace(cp, std::move(dec)).first;
    }
    return it->second.get();
}
