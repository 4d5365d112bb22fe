#include "commands/MenuRows.h"

using namespace MenuFlags;

namespace MenuRows {

const QList<MenuRow> &documentRows()
{
    static const QList<MenuRow> rows = {
        {0, "mnufile", "&File", "", 0},
        {1, "mnunew", "&New ...", "Ctrl+N", 0},
        {1, "mnuopen", "&Open ...", "Ctrl+O", 0},
        {1, "mnusave", "&Save ...", "Ctrl+S", 0},
        {1, "mnusaveas", "S&ave as ...", "Ctrl+Shift+S", 0},
        {1, "mnuline1", "-", "", 0},
        {1, "mnupagesetup", "Pa&ge setup ...", "", 0},
        {1, "mnupprev", "&Print Preview", "", 0},
        {1, "mnuprint", "P&rint ...", "Ctrl+P", 0},
        {1, "mnuline2", "-", "", 0},
        {1, "mnurevert", "Revert to saved", "", Disabled},
        {1, "mnuline3", "-", "", 0},
        {1, "mnuclose", "&Close", "Ctrl+F4", 0},
        {1, "mnucloseall", "C&lose all", "", 0},
        {1, "mnuline4", "-", "", 0},
        {1, "mnuexit", "&Exit", "", 0},

        {0, "mnuedit", "&Edit", "", 0},
        {1, "mnuundo", "&Undo", "", 0},
        {1, "mnuredo", "&Redo", "", 0},
        {1, "mnuline5", "-", "", 0},
        {1, "mnucut", "&Cut", "Ctrl+X", 0},
        {1, "mnucopy", "C&opy", "Ctrl+C", 0},
        {1, "mnupaste", "&Paste", "", 0},
        {1, "mnuline6", "-", "", 0},
        {1, "mnudelete", "&Delete", "Del", 0},
        {1, "mnuline7", "-", "", 0},
        {1, "mnuselectall", "&Select all", "Ctrl+A", 0},
        {1, "mnuline8", "-", "", 0},
        {1, "mnufind", "&Find ...", "Ctrl+F", 0},
        {1, "mnufindnext", "F&ind Next", "F3", 0},
        {1, "mnureplace", "&Replace", "Ctrl+H", 0},
        {1, "mnugoto", "&Go to ...", "", 0},
        {1, "mnuline9", "-", "", 0},
        {1, "mnuwordwrap", "#&Wordwrap", "", Checked},
        {1, "mnuline10", "-", "", 0},
        {1, "mnuusesounds", "#&Use Typing Sound", "", 0},

        {0, "mnuview", "&View", "", 0},
        {1, "mnutoolbar", "&Toolbars", "", 0},
        {2, "mnustandar", "#&Standar", "", Checked},
        {2, "mnufonttoolbar", "#&Font", "", Checked},
        {2, "mnutoolstoolbar", "#&Tools", "", Checked},
        {2, "mnuwindowtoolbar", "#&Others", "", Checked},
        {1, "mnuline11", "-", "", 0},
        {1, "mnuruler", "#&Rulers", "", Checked},
        {1, "mnustatusbar", "#&Status Bar", "", Checked},
        {1, "mnufiletreeview", "#&File Tree View", "", 0},
        {1, "mnudoctabs", "#&Document Tabs", "", Checked},
        {1, "mnuline12", "-", "", 0},
        {1, "mnustayontop", "#S&tay on Top", "", 0},
        {1, "mnuline13", "-", "", 0},
        {1, "mnufileproperties", "&File Properties", "", 0},

        {0, "mnuinsert", "&Insert", "", 0},
        {1, "mnutimedate", "&Time && Date ...", "", 0},
        {1, "mnupathandfile", "&Path && File", "", 0},
        {1, "mnuline14", "-", "", 0},
        {1, "mnutextfile", "T&ext File ...", "", 0},
        {1, "mnusymbol", "&Symbols ...", "", 0},
        {1, "mnuline15", "-", "", 0},
        {1, "mnupicture", "&Picture ...", "", 0},
        {1, "mnuobject", "&Object ...", "", 0},

        {0, "mnuformat", "&Format", "", 0},
        {1, "mnufont", "F&ont", "F9", 0},
        {1, "mnuline16", "-", "", 0},
        {1, "mnuencryption", "&Encryption", "", 0},
        {2, "mnuencrypthHex", "&Encrypt (Hex)", "Shift+F1", 0},
        {2, "mnudecrypthex", "&Decrypt (Hex)", "Shift+F2", 0},
        {2, "mnuline17", "-", "", 0},
        {2, "mnuencryptbinary", "En&crypt (Binary)", "Shift+F3", 0},
        {2, "mnudecryptbinary", "Decr&ypt (Binary)", "Shift+F4", 0},
        {1, "mnuline18", "-", "", 0},
        {1, "mnubold", "&Bold", "Ctrl+B", Checkable},
        {1, "mnuitalic", "&Italic", "Ctrl+I", Checkable},
        {1, "mnuunderline", "&Underline", "Ctrl+U", Checkable},
        {1, "mnuline19", "-", "", 0},
        {1, "mnuchangecase", "Chan&ge Case", "", 0},
        {2, "mnulowercase", "&Lower Case", "", 0},
        {2, "mnuupercase", "&Upper Case", "", 0},
        {1, "mnuscript", "&Script", "", 0},
        {2, "mnunoscripting", "&No Scripting", "", 0},
        {2, "mnusuperscript", "S&uperscript", "", 0},
        {2, "mnusubscript", "&Subscript", "", 0},
        {1, "mnuline20", "-", "", 0},
        {1, "mnuincreaseindent", "&Increase Indent", "", 0},
        {1, "mnureduceindent", "&Reduce Indent", "", 0},

        {0, "mnutools", "&Tools", "", 0},
        {1, "mnuoptions", "&Options ...", "", 0},
        {1, "mnuline21", "-", "", 0},
        {1, "mnureaddoc", "&Read document ...", "", 0},
        {1, "mnuline22", "-", "", 0},
        {1, "mnucheckspelling", "&Check Spelling ...", "", Disabled},
        {1, "mnucalculator", "&Calculator", "", 0},
        {1, "mnuhtmleditor", "&HTML Editor", "", 0},

        {0, "mnuwindow", "&Window", "", 0},
        {1, "mnuduplicate", "&Duplicate Window", "", 0},
        {1, "mnuline23", "-", "", 0},
        {1, "mnutilehorizontal", "Tile &Horizontally", "", 0},
        {1, "mnutilevertical", "Tile &Vertically", "", 0},
        {1, "mnucascade", "&Cascade", "", 0},
        {1, "mnuarrangeicons", "&Arrange Icons", "", 0},
        {1, "mnuline24", "-", "", 0},
        {1, "mnuminimizeall", "&Minimize all", "", 0},
        {1, "mnumaximizeall", "Ma&ximize all", "", 0},
        {1, "mnurestoreall", "&Restore all", "", 0},

        {0, "mnuhelp", "&Help", "", 0},
        {1, "mnutipoftheday", "&Tip of the Day", "", 0},
        {1, "mnuline25", "-", "", 0},
        {1, "mnuabout", "&About", "", 0},
    };
    return rows;
}

const QList<MenuRow> &frameRows()
{
    static const QList<MenuRow> rows = {
        {0, "mnu", "&File", "", 0},
        {1, "mnunew", "&New ...", "Ctrl+N", 0},
        {1, "mnuopen", "&Open ...", "Ctrl+O", 0},
        {1, "line1", "-", "", 0},
        {1, "mnuexit", "&Exit", "", 0},
        {0, "mnutraymenu", "TrayMenu", "", Hidden},
        {1, "mnurestorecorvina", "&Restore Corvina", "", 0},
        {1, "line2", "-", "", 0},
        {1, "mnuquitcorvinetray", "&Quit", "", 0},
    };
    return rows;
}

} // namespace MenuRows
