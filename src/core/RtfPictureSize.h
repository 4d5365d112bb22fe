#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

// The size words of an RTF picture: \picw \pich (pixels of a bitmap, 0.01 mm of a metafile),
// \picwgoal \pichgoal (twips, before scaling) and \picscalex \picscaley (percent).
struct RtfPictureSize {
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;

    // The words, scales of 100 (the default) left out.
    QByteArray words() const;
    // The numbers of `words` as words() writes them; words it does not know are passed over.
    static RtfPictureSize fromWords(QByteArrayView words);
    // The size shown, in twips: the goal scaled.
    QSize shownTwips() const;

    bool operator==(const RtfPictureSize &) const = default;
};
