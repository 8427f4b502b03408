/*
 * Settles the block size before the position, because the size of the framed window depends on it:
 * a work area is chosen, the blocks are fitted to the room inside it, and the resulting rectangle
 * is then moved onto the area unless the place is fixed.
 */
#include "WindowPlacement.h"

#include <QSize>

#include "Layout.h"
#include "ScreenPlacement.h"

namespace zelvik {

namespace {
QSize ClientSize(int blockSize, bool pointer)
{
    const WindowLayout layout = LayoutWindow(blockSize, pointer, 0, 0);
    return {layout.ClientWidth, layout.ClientHeight};
}
}  // namespace

WindowPlacement PlaceMainWindow(const PlacementQuestion& question)
{
    const QMargins& frame = question.Frame;
    // Any index outside the list, -1 included, falls back to the area found for the frame the
    // window would have at the full stored block size.
    const QRect area = question.Monitor >= 0 && question.Monitor < question.WorkAreas.size()
                           ? question.WorkAreas[question.Monitor]
                           : AreaOfWindow(
                                 QRect(question.Place, ClientSize(question.BlockSize, question.Pointer).grownBy(frame)),
                                 frame.top(), question.WorkAreas);
    if (area.isEmpty()) {
        return {question.BlockSize, question.Place, QRect()};
    }
    // From a fixed place, the room reaches from there to the area's far edges.
    const QRect reach = question.PlaceFixed ? QRect(question.Place, area.bottomRight()) : area;
    // Both corners belong to the rectangle, so a place at x = 100 and an area whose last column is
    // 1919 leave a reach 1820 pixels wide.
    const QSize room = ClientRoom(reach, frame);
    const int blockSize = FittingBlockSize(question.BlockSize, question.Pointer, room.width(), room.height());
    // Measured again, since the block size may have shrunk after the area was chosen.
    const QRect framed(question.Place, ClientSize(blockSize, question.Pointer).grownBy(frame));
    return {blockSize, question.PlaceFixed ? question.Place : PlaceWithin(framed, area), area};
}

}  // namespace zelvik
