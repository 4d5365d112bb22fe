#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <optional>

class CommandRegistry;
class Notepad;

class RichTextBox;
class QTextBlock;

// Spelling as you type: words the check would question get a red wavy underline, drawn by the
// editor's layout as a view-only decoration, so the document never holds it. Each paragraph's
// marks are kept with the paragraph and checked again only when its text has changed; a fresh
// document is checked in short slices. One per document window.
class SpellUnderliner : public QObject {
    Q_OBJECT
public:
    static inline const QString Section = QStringLiteral("Options");
    static inline const QString Key = QStringLiteral("SpellAsYouType");
    static inline const QString IgnoreAll = QStringLiteral("Ignore All");
    static inline const QString AddToDictionary = QStringLiteral("Add to Dictionary");
    static inline const QString NoSuggestions = QStringLiteral("(no suggestions)");
    static constexpr int SliceMs = 5;

    static void registerCommands(CommandRegistry &registry);
    // The stored choice, on unless turned off.
    static bool enabled();
    // Stores the choice and brings every window's marks and menu item up to date.
    static void setEnabled(bool on);
    // The dictionary or the user's words changed: every paragraph is checked again.
    static void refreshAll();

    explicit SpellUnderliner(Notepad &doc);
    ~SpellUnderliner() override;

    struct Mark {
        int start = 0;  // in the paragraph
        int length = 0;
    };
    // The questioned words of a paragraph, checked now when its text changed since.
    QList<Mark> marks(const QTextBlock &block) const;
    // The questioned word at a document position: its document start and length.
    std::optional<Mark> markAt(int position) const;
    // The context menu of a questioned word at a viewport point; nullptr when there is none.
    QMenu *showMenuAt(const QPoint &viewportPoint);
    QMenu *lastMenu() const { return m_menu; }
    // True once every paragraph has been checked since the text or the words last changed.
    bool isComplete() const { return !m_slices.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restart(int fromBlock);
    void slice();
    void replaceWord(const Mark &m, const QString &with);
    void update();
    bool wordKnown(const QString &word) const;

    Notepad &m_doc;
    QTimer m_slices;
    int m_nextBlock = 0;
    mutable QHash<QString, bool> m_known;
    mutable quint64 m_knownGeneration = 0;
    QPointer<QMenu> m_menu;
    QPointer<RichTextBox> m_view;  // goes with the window, which may go first
    QTextCharFormat m_format;
    bool m_enabled = true;  // the stored choice, read once: drawing asks for it per paragraph
};
