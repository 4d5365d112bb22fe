#include "platform/LongOperation.h"

#include "platform/BusyIndicator.h"
#include "platform/Services.h"

LongOperation::LongOperation(const QString &text, bool expectedLong, bool withProgress) : m_active(expectedLong)
{
    if (m_active)
        Services::busy().begin(text, withProgress);
}

LongOperation::~LongOperation()
{
    if (m_active)
        Services::busy().end();
}

void LongOperation::setProgress(int percent)
{
    if (m_active)
        Services::busy().setProgress(percent);
}

void LongOperation::offerCancel()
{
    if (m_active)
        Services::busy().offerCancel();
}

bool LongOperation::cancelled() const { return m_active && Services::busy().cancelled(); }
