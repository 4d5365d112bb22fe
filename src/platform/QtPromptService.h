#pragma once
#include "platform/PromptService.h"

// The real dialogs.
class QtPromptService : public PromptService {
public:
    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<int> choose(const QString &prompt, const QString &title, const QStringList &items,
                              int current) override;
    std::optional<QString> openFile(const QString &title, const QString &filter,
                                    const QString &initial, QString *selectedFilter = nullptr) override;
    std::optional<QString> saveFile(const QString &title, const QString &filter,
                                    const QString &initial, QString *selectedFilter = nullptr) override;
    std::optional<QFont> font(const QFont &initial, QColor *colour, const QString &title) override;
    std::optional<QColor> colour(const QColor &initial, const QString &title) override;
    bool printDialog(QPrinter *printer, bool setupOnly) override;
    int exec(QDialog *dialog) override;
    void show(QDialog *dialog) override;
};
