#pragma once
// What a print-preview page shows: its layout with each label's caption and
// visibility and each picture, found by name. One renderer draws it, on the
// window and on paper.

#include "shell/PrtLayout.h"

#include <QHash>
#include <QImage>

class PrintSurface;

namespace shell {

class PrtSheet
{
public:
    explicit PrtSheet(const PrtLayout &layout);

    const PrtLayout &layout() const { return *m_layout; }

    // Labels by name, without regard to case. The setters return false, and
    // change nothing, when the sheet has no label of that name.
    bool hasLabel(const QString &name) const { return index(name) >= 0; }
    bool setCaption(const QString &name, const QString &text);
    QString caption(const QString &name) const;
    bool setLabelVisible(const QString &name, bool visible);
    bool labelVisible(const QString &name) const;

    // Empties every caption; visibility stays as it is.
    void clearCaptions();

    // Pictures by name (LogoTov, LogoVek, TechImg); false when the sheet has
    // no picture of that name.
    bool setPicture(const QString &name, const QImage &picture);
    QImage picture(const QString &name) const;

    // Where the page is drawn.
    enum class Target {
        Screen, // the page frame itself: labels aligned in their box, pictures where the window shows them
        Paper,  // the printed band: the page frame at (60, 360), every text from its label's left edge, the pictures at their printed places after the texts and lines
    };
    // On both, a text stays inside its label's box and the surface's
    // printable area: shrunk or cut to fit (PrtTextFit.h).
    void render(PrintSurface &surface, Target target) const;

    // The page frame's place in the window, which is also where its labels
    // and lines are printed in the band.
    static constexpr QPoint kPageHome{60, 360};

private:
    int index(const QString &name) const;

    const PrtLayout *m_layout;
    QHash<QString, int> m_index; // upper-case name -> label
    std::vector<QString> m_captions;
    std::vector<bool> m_visible;
    QHash<QString, QImage> m_pictures; // upper-case name
};

} // namespace shell
