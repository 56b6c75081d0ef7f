/*
 * Checks that each listed accessor hands out a loaded picture and returns the same object on a
 * second call. Callers therefore share one Picture, and the masking test relies on this: a mask
 * drawn into the logo by one call is still there when the accessor is called again. That mask then
 * stays for the rest of the process.
 */
#include <gtest/gtest.h>

#include "controls/pictures.h"
#include "framework/picture.h"

TEST(Pictures, EachIsLoadedOnceAndKept)
{
    Picture* (*const all[])() = {pictures::logoSmaller,    pictures::HelpButton,        pictures::HelpButtonPressed,
                                 pictures::removePressed,  pictures::addButton,         pictures::addPressed,
                                 pictures::removeButton,   pictures::ForwardButton,     pictures::ForwardButtonpressed,
                                 pictures::BackButton,     pictures::BackButtonpressed, pictures::BackButtonMask,
                                 pictures::logosmallermask};
    for (auto accessor : all) {
        Picture* p = accessor();
        // Stops here on null, since the next line reads through p.
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->image().isNull());
        EXPECT_EQ(accessor(), p);
    }
    EXPECT_TRUE(pictures::logoSmaller()->transparent);
    EXPECT_FALSE(pictures::addButton()->transparent);
}

TEST(Pictures, MonthButtonsCarryTheButtonMask)
{
    Picture* back = pictures::BackButton();
    ASSERT_TRUE(back->hasMask());
    EXPECT_TRUE(pictures::ForwardButton()->hasMask());
    // Outside the rounded pad the mask hides the picture; inside it shows.
    const QImage shown = back->composed();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(7, shown.height() / 2)), 255);
    // A mask a caller draws in stays for the next call.
    Picture* logo = pictures::logoSmaller();
    logo->drawMask(pictures::logosmallermask()->image());
    EXPECT_TRUE(pictures::logoSmaller()->hasMask());
}
