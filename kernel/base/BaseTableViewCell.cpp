/*
 * Sets style and identifier first, so initSubview works on an initialised cell.
 */
#include "kernel/base/BaseTableViewCell.h"

void BaseTableViewCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    initWithStyle(UI::TableViewCellStyle::Default, reuseIdentifier);
    initSubview();
}
