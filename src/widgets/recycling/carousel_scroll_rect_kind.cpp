/*
 * Describes the scrolling list and its two directions to the reflection layer, which is how
 * scripts reach their fields and methods. The members are listed once, on the shared base.
 */
#include "engine/reflect/describe.h"
#include "widgets/recycling/carousel_scroll_rect.h"

namespace lantern {
namespace {

using List = CarouselScrollRect;

// Scripts set these and never read them back.
void Unreadable(List&) {}

// The strings are the names that scripts use, so their spelling has to stay. Default arguments are
// not part of a member function's type, so Defaults repeats the zeros from the header, which have
// to be kept equal by hand.
const Kind& kCarouselKind = Describe<List, ScrollView>("CarouselScrollRect")
                                .Exported()
                                .Field("cloneSource", &List::cloneSource)
                                .Field("totalCount", &List::totalCount)
                                .Field("threshold", &List::threshold)
                                .Field("reverseDirection", &List::reverseDirection)
                                .Field("rubberScale", &List::rubberScale)
                                .Derived("UpdataItemCallback", &Unreadable, &List::SetUpdataItemCallback)
                                .Derived("InitItemCallback", &Unreadable, &List::SetInitItemCallback)
                                .Derived("OwnerViewScrpt", &Unreadable, &List::SetOwnerViewScrpt)
                                .Method("ClearCells", &List::ClearCells)
                                .Method("SrollToCell", &List::SrollToCell)
                                .Method("RefreshCells", &List::RefreshCells)
                                .Method("RefillCellsFromEnd", &List::RefillCellsFromEnd, Defaults(0, 0))
                                .Method("RefillCells", &List::RefillCells, Defaults(0, 0))
                                .Method("SetItmeData", &List::SetItmeData);
// Both directions name the list as their base and add no members of their own.
const Kind& kHorizontalKind = Describe<CarouselHorizontalScrollRect, List>("CarouselHorizontalScrollRect");
const Kind& kVerticalKind = Describe<CarouselVerticalScrollRect, List>("CarouselVerticalScrollRect");

}  // namespace
}  // namespace lantern
