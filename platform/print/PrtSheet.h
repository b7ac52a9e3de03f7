#pragma once
// What a printable sheet shows: its layout with each label's caption and
// visibility, each frame's place and visibility, and each picture, found by
// name. One renderer draws it, on the window and on paper.

#include "platform/print/PrtLayout.h"

#include <QHash>
#include <QImage>

class PrintSurface;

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

    // Empties every caption and drops the repeating rows; visibility stays
    // as it is.
    void clearCaptions();

    // The rows that repeat over pages (PrtLayout::bandPlaces), a text per
    // cell, as many as there are: they replace those the sheet held. The
    // labels of the first page name the first rows (setCaption and caption
    // of "H011" are the first cell of row 0).
    void setRows(std::vector<QStringList> rows);
    // Pages the sheet takes: as many as its last row that shows a text
    // needs, at least one.
    int pageCount() const;
    // What label i shows on a page (from 0): its caption, the row in its
    // place on that page, its page number; and whether it is shown there
    // (its visibility, and for what closes the sheet, the last page).
    QString pageCaption(size_t i, int page) const;
    bool shownOn(size_t i, int page) const;

    // Frames by name, without regard to case: where each lies on the page
    // and whether it is shown. False when the sheet has no frame of that name.
    bool setFrame(const QString &name, const QRect &place, bool visible);

    // Pictures by name (LogoTov, TechImg, imgLogo); false when the sheet
    // has no picture of that name.
    bool setPicture(const QString &name, const QImage &picture);
    QImage picture(const QString &name) const;

    // Where the page is drawn.
    enum class Target {
        Screen, // the page frame itself: its pictures, its own labels aligned in their box, its lines
        Paper,  // the printed band: what lies on the page at (60, 360), what lies in a shown frame at
                // the frame's place on the page; texts from their label's left edge, then the
                // pictures at their printed places
    };
    // A text keeps to its label's box and the surface's printable area. One
    // wider than its label runs on to the right over what prints nothing
    // (roomRight), from the label's left edge; what still does not fit is
    // shrunk, down to three quarters of its size, and past that set on
    // lines within the label's height (PrtTextFit.h).
    // So on the screen, and on paper unless the layout prints as a printer
    // (PrtLayout::printerFont). One page of the sheet, from 0.
    void render(PrintSurface &surface, Target target, int page = 0) const;
    // On the screen a frame of the page is a window of its own: its shown
    // labels and its lines, in the frame's own coordinates.
    void renderFrame(PrintSurface &surface, int frame) const;

    // The page frame's place in the window, which is also where its labels
    // and lines are printed in the band.
    static constexpr QPoint kPageHome{60, 360};

private:
    int index(const QString &name) const;
    // The cell of the repeating rows that label i shows on a page; null
    // for a label that is not one of theirs or a row the sheet lacks.
    const QString *rowCell(size_t i, int page) const;
    // The right edge, in the layout's coordinates, up to which the text of
    // label i may run on a page: the next label to its right in its row that
    // prints a text, a picture there (on the window or on paper), or the
    // edge of the sheet's label area; never short of its own box.
    int roomRight(size_t i, int page) const;
    void renderBlock(PrintSurface &surface, int frame, QPoint origin, bool paper, int page) const;

    struct FrameState
    {
        QRect place;
        bool visible = true;
    };

    const PrtLayout *m_layout;
    QHash<QString, int> m_index; // upper-case name -> label
    std::vector<QString> m_captions; // of the labels that are not in the repeating rows
    std::vector<QStringList> m_rows;  // the repeating rows
    std::vector<bool> m_visible;
    std::vector<FrameState> m_frames;
    QHash<QString, QImage> m_pictures; // upper-case name
};
