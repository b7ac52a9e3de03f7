#include "shell/Artwork.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

using namespace shell;

// The pictures the program carries are the drawings of their sizes, pixel
// for pixel: a picture left over from an older drawing, or pixels read in
// the wrong format, would show here.
TEST(ArtworkTest, CarriedPicturesAreTheDrawingsOfTheirSizes)
{
    const QImage back = imgMainBack(kMainBackgroundSize);
    ASSERT_EQ(back.size(), kMainBackgroundSize);
    EXPECT_TRUE(back == imgMainBackground(kMainBackgroundSize));

    const QIcon icon = icoProgram();
    ASSERT_EQ(icon.availableSizes().size(), qsizetype(kaiIconSizes.size()));
    for (int s : kaiIconSizes) {
        SCOPED_TRACE(s);
        const QImage shown = icon.pixmap(QSize(s, s)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown.size(), QSize(s, s));
        EXPECT_TRUE(shown == imgProgramIcon(s));
    }
}

// A window of another size gets a background drawn for its size, the
// picture and not the bare colour.
TEST(ArtworkTest, OtherSizesAreDrawnForTheirSize)
{
    for (const QSize size : {QSize(600, 400), QSize(1200, 800), QSize(0, 0)}) {
        SCOPED_TRACE(size.width());
        const QImage back = imgMainBack(size);
        EXPECT_EQ(back.size(), size);
        if (!size.isEmpty()) {
            EXPECT_NE(back.pixelColor(size.width() / 4, size.height() / 2), clrMainBack());
        }
    }
}
