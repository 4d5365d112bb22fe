#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The fields of a file: collects each field's instruction and turns a HYPERLINK into a link
// address that the field's result then carries.
class RtfFields {
public:
    // Starts a field; its number, or -1 when a file has too many to track.
    int open();
    void appendInstruction(int field, const QChar *chars, qsizetype n);
    // The instruction is complete: a HYPERLINK's address is added to `links`.
    void finish(int field, QStringList &links);
    // The index into the link addresses of the field's result, or -1.
    int link(int field) const { return m_fields[field].link; }

private:
    struct Field { QString instruction; int link = -1; };
    std::vector<Field> m_fields;
};
