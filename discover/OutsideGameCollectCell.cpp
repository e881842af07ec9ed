/*
 * Makes the cell through the table cell factory, default style, under the caller's reuse
 * identifier.
 */
#include "discover/OutsideGameCollectCell.h"

std::shared_ptr<OutsideGameCollectCell> OutsideGameCollectCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<OutsideGameCollectCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}
