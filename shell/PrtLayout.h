#pragma once
// Layouts of the print-preview windows, kept as data (shell/sheets/*.txt,
// built into the program) and read by one parser. Positions in twips: labels,
// lines and pictures on the page frame, buttons and scroll bar on the window.

#include "platform/print/PrintSurface.h"

#include <QRect>
#include <QString>

#include <stdexcept>
#include <vector>

namespace shell {

// The seven preview windows.
enum class PrtKind { AeroE, Conde, Brine, DryCo, CelCons, CelProc, Cart };
inline constexpr PrtKind kaPrtKinds[] = {PrtKind::AeroE, PrtKind::Conde,   PrtKind::Brine, PrtKind::DryCo,
                                         PrtKind::CelCons, PrtKind::CelProc, PrtKind::Cart};

struct PrtLabelSpec
{
    QString name;
    QRect rect;
    PrintAlign align = PrintAlign::Left;
    PrintFont font;
    bool hidden = false;
};

struct PrtLineSpec
{
    QPoint from, to;
};

// A picture: where the window shows it and where it is printed.
struct PrtImageSpec
{
    QString name;
    QRect rect;
};

struct PrtButtonSpec
{
    int index = 0;
    QRect rect;
};

struct PrtLayout
{
    QString name;                        // "PrtAeroE"
    QSize page;                          // the page frame
    int scrollLeft = 0;                  // left edge of the scroll bar
    std::vector<PrtButtonSpec> buttons;
    std::vector<PrtLabelSpec> labels;    // in the window's order
    std::vector<PrtLineSpec> lines;
    std::vector<PrtImageSpec> images;    // on the window
    std::vector<PrtImageSpec> paper;     // on paper, in printing order

    // Index of the label of that name (without regard to case), -1 if none.
    int labelIndex(const QString &name) const;
};

// The window's default font (that of labels marked font=window).
inline const PrintFont kPrtWindowFont{QStringLiteral("MS Sans Serif"), 8.25, false, false};

// A layout that does not follow the format (shell/sheets/README.md).
class PrtLayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a layout; throws PrtLayoutError naming the line at fault.
PrtLayout parsePrtLayout(const QString &text);

// The layout of a preview window, read once.
const PrtLayout &prtLayout(PrtKind kind);

} // namespace shell
