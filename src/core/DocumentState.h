#pragma once
#include "core/FileFormat.h"

#include <QString>

// What a document window knows about its document beyond the text: where it lives, its
// number, the format its file is written in, and whether it has changed since it was last
// loaded, saved or reverted.
class DocumentState {
public:
    static inline const QString UntitledPrefix = QStringLiteral("Untitled:");

    DocumentState(int number, const QString &path) : m_number(number), m_path(path) {}

    int number() const { return m_number; }
    bool isUntitled() const { return m_path.isEmpty(); }
    // The file's path; empty while untitled.
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // The document's name as windows and tabs show it: the path, or "Untitled:" and the number.
    QString caption() const { return isUntitled() ? UntitledPrefix + QString::number(m_number) : m_path; }

    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Save writes the file in the format it was read in; new documents are RTF.
    const FileFormat &format() const { return m_format; }
    void setFormat(const FileFormat &format) { m_format = format; }

private:
    int m_number;
    QString m_path;
    bool m_changed = false;
    FileFormat m_format;
};
