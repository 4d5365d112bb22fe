#pragma once

class CommandRegistry;
class RichTextBox;

// Character and paragraph formatting: the Format menu (font, bold, italic, underline, case,
// script, indent) and the font toolbar's alignment and bullet buttons.
namespace FormatCommands {
void registerCommands(CommandRegistry &registry);

// Adds (or takes away) points from the selection's indent, as the indent prompts ask.
void changeIndent(RichTextBox &text1, bool increase);
void changeCase(RichTextBox &text1, bool upper);
}
