#include "platform/FontColourDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

FontColourDialog::FontColourDialog(const QFont &initial, const QColor &colour, const QString &title,
                                   QWidget *parent)
    : QDialog(parent), m_colour(colour.isValid() ? colour : QColor(Qt::black))
{
    setWindowTitle(title.isEmpty() ? QStringLiteral("Font") : title);
    // Start on the installed face the requested family resolves to (an alias such as
    // "Times New Roman" is not in the dialog's list).
    QFont start = initial;
    start.setFamily(QFontInfo(initial).family());
    m_fonts = new QFontDialog(start, this);
    m_fonts->setOptions(QFontDialog::NoButtons);
    m_fonts->setWindowFlags(Qt::Widget);
    // The inner dialog ends itself on Enter in its lists and on Escape, which would leave only
    // the buttons; its end is this dialog's end. Enter in its text boxes reaches it unused.
    m_fonts->installEventFilter(this);
    connect(m_fonts, &QDialog::finished, this, [this](int result) {
        m_fonts->show();
        done(result);
    });
    m_colourButton = new QPushButton(QStringLiteral("&Colour ..."), this);
    showSwatch();
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(m_colour, this, QStringLiteral("Color"));
        if (c.isValid()) {
            m_colour = c;
            showSwatch();
        }
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(m_colourButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addWidget(buttons);
}

QFont FontColourDialog::selectedFont() const { return m_fonts->currentFont(); }

void FontColourDialog::showSwatch()
{
    QPixmap swatch(16, 16);
    swatch.fill(m_colour);
    m_colourButton->setIcon(QIcon(swatch));
}

bool FontColourDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fonts && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = key->modifiers() == Qt::NoModifier
                           || (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            accept();
            return true;
        }
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
