#include "support/FakePromptService.h"

#include <QDialog>

// GCC 12 wrongly reports the moved-from optional<QString> as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <typename T>
T FakePromptService::next(std::deque<T> &queue, const Asked &a, T fallback)
{
    asked.append(a);
    if (queue.empty()) {
        unexpected.append(a.kind + ": " + a.text);
        return fallback;
    }
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
}
#pragma GCC diagnostic pop

PromptService::Answer FakePromptService::message(const QString &text, const QString &title,
                                                 Buttons buttons, Icon icon)
{
    // A plain OK box needs no script.
    if (buttons == Buttons::Ok && messageAnswers.empty()) {
        asked.append({"message", text, title, buttons, icon});
        return Ok;
    }
    return next<Answer>(messageAnswers, {"message", text, title, buttons, icon}, Cancel);
}

std::optional<QString> FakePromptService::input(const QString &prompt, const QString &title,
                                                const QString &)
{
    return next<std::optional<QString>>(inputAnswers, {"input", prompt, title}, std::nullopt);
}

std::optional<int> FakePromptService::choose(const QString &prompt, const QString &title,
                                            const QStringList &items, int current)
{
    Asked a{"choose", prompt, title};
    a.items = items;
    if (current >= 0 && current < a.items.size())
        a.items[current] += '*';
    if (chooseAnswers.empty()) {
        asked.append(a);
        return current;
    }
    return next<std::optional<int>>(chooseAnswers, a, std::nullopt);
}

std::optional<QString> FakePromptService::file(const char *kind, const QString &title, const QString &filter,
                                               QString *selectedFilter)
{
    Asked a{kind, filter, title};
    a.filter = selectedFilter ? *selectedFilter : QString();
    auto f = next<std::optional<QString>>(fileAnswers, a, std::nullopt);
    if (f && selectedFilter && !filterAnswers.empty()) {
        *selectedFilter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    return f;
}

std::optional<QString> FakePromptService::openFile(const QString &title, const QString &filter,
                                                   const QString &, QString *selectedFilter)
{
    return file("open", title, filter, selectedFilter);
}

std::optional<QString> FakePromptService::saveFile(const QString &title, const QString &filter,
                                                   const QString &, QString *selectedFilter)
{
    return file("save", title, filter, selectedFilter);
}

std::optional<QFont> FakePromptService::font(const QFont &, QColor *colour, const QString &title)
{
    auto f = next<std::optional<QFont>>(fontAnswers, {"font", QString(), title}, std::nullopt);
    if (f && colour && !fontColourAnswers.empty()) {
        *colour = fontColourAnswers.front();
        fontColourAnswers.pop_front();
    }
    return f;
}

std::optional<QColor> FakePromptService::colour(const QColor &, const QString &title)
{
    return next<std::optional<QColor>>(colourAnswers, {"colour", QString(), title}, std::nullopt);
}

bool FakePromptService::printDialog(QPrinter *, bool setupOnly)
{
    return next<bool>(printAnswers, {"print", setupOnly ? "setup" : "print", QString()}, false);
}

int FakePromptService::exec(QDialog *dialog)
{
    auto handler = next<std::function<int(QDialog *)>>(
        dialogHandlers, {"dialog", dialog->metaObject()->className(), dialog->windowTitle()}, nullptr);
    if (!handler)
        return QDialog::Rejected;
    return handler(dialog);
}

void FakePromptService::show(QDialog *dialog)
{
    asked.append({"show", dialog->metaObject()->className(), dialog->windowTitle()});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setProperty("corvinaToolWindow", true);
    shown.append(dialog);
    dialog->show();
}

QStringList FakePromptService::messages() const
{
    QStringList out;
    for (const Asked &a : asked)
        if (a.kind == "message")
            out << a.text;
    return out;
}
