#pragma once
// Fixture of the rating and consent popups: the UI kit fixture over a fresh default save database (where
// both keep their answers) and the popup window of kind T once it is open.
#include <gtest/gtest.h>

#include "tests/ui/UiKitFixture.h"

namespace services::test {

class RatingTest : public ui::test::UiKitSaveTest {
protected:
    template <class T>
    static T& PopupOf() {
        T* popup = T::GetWindow();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
};

}  // namespace services::test
