// The progress checkpoints: a listener hears of them only on the thread that
// installed it, a cancel ends the command there, and a checkpoint in a loop
// of many small items asks the listener once per stride.

#include <gtest/gtest.h>

#include <thread>

#include "platform/Progress.h"

namespace {

class CCountingListener : public IProgress {
public:
    explicit CCountingListener(bool bCancelled) : m_bCancelled(bCancelled) {}
    void Report(double, const char*) override { ++m_nReports; }
    bool IsCancelled() override { return m_bCancelled; }
    int m_nReports = 0;

private:
    bool m_bCancelled;
};

TEST(Progress, CancelReachesOnlyTheThreadThatListens) {
    CCountingListener cancelling(true);
    const CProgressScope listening(cancelling);
    EXPECT_THROW(Progress::Checkpoint(0.5, "step"), CCommandAbandoned);
    EXPECT_EQ(cancelling.m_nReports, 1);
    // A pool thread computing part of the step goes on unasked.
    bool bThrew = false;
    std::thread helper([&] {
        try {
            Progress::Checkpoint(0.5, "step");
            Progress::CheckCancelled();
        } catch (const CCommandAbandoned&) {
            bThrew = true;
        }
    });
    helper.join();
    EXPECT_FALSE(bThrew);
    EXPECT_EQ(cancelling.m_nReports, 1);
}

TEST(Progress, ScopeRestoresTheListenerBeforeIt) {
    CCountingListener outer(false), inner(true);
    const CProgressScope listeningOuter(outer);
    {
        const CProgressScope listeningInner(inner);
        EXPECT_THROW(Progress::CheckCancelled(), CCommandAbandoned);
    }
    EXPECT_NO_THROW(Progress::Checkpoint(0.1, "step"));
    EXPECT_EQ(outer.m_nReports, 1);
    EXPECT_EQ(inner.m_nReports, 0);
}

TEST(Progress, ItemCheckpointsAskOncePerStride) {
    CCountingListener listener(false);
    const CProgressScope listening(listener);
    const std::uint64_t items = 3 * Progress::kItemStride + 1;
    for (std::uint64_t item = 0; item < items; ++item)
        Progress::CheckpointEvery(item, double(item), double(items), "elements");
    EXPECT_EQ(listener.m_nReports, 4); // items 0, 1, 2 and 3 strides
}

} // namespace
