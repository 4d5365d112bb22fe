#include "core/PageSettings.h"

void PageSettings::resetMargins()
{
    LeftMargin = RightMargin = TopMargin = BottomMargin = DefaultMargin;
}

PageSettings &PageSettings::instance()
{
    static PageSettings settings;
    return settings;
}
