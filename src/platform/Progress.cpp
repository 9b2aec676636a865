/*
 * Reports progress before polling for cancellation, so a cancel made during Report throws at once.
 */
#include "platform/Progress.h"

namespace Progress {

void ReportAndCheck(IProgress& listener, double fraction, const char* step) {
    listener.Report(fraction, step);
    if (listener.IsCancelled()) throw CCommandAbandoned(kCancelledMessage);
}

} // namespace Progress
