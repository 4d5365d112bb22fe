#pragma once
#include <optional>

// The browser window's progress bar (0 to 100) from a progress event: nullopt leaves the bar
// as it is. -1 means the load finished.
namespace BrowserProgress {
std::optional<int> barValue(long long progress, long long maximum);
}
