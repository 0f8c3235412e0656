/*
 * Checks that a request to open the view is counted with or without an opener, and that a
 * registered opener runs once per request.
 */
#include "Engine/Services/PrivacyView.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(PrivacyView, OpensThroughTheRegisteredOpenerAndCountsEveryRequest) {
    // The count is process-wide and may not start at 0, so the test measures the difference.
    const int before = PrivacyView::OpenCount();
    PrivacyView::SetOpener(nullptr);
    PrivacyView::Open();  // nothing to show yet
    int shown = 0;
    PrivacyView::SetOpener([&shown] { ++shown; });
    PrivacyView::Open();
    PrivacyView::Open();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(PrivacyView::OpenCount(), before + 3);
    // The opener refers to the local shown, so it must not stay registered after the test returns.
    PrivacyView::SetOpener(nullptr);
}

}  // namespace
