/*
 * Pairs the key names of a sub-account with the AccountModel members that hold their values.
 */
#include "trade/AccountModel.h"

std::span<const ModelProperty<AccountModel>> AccountModel::properties()
{
    static const ModelProperty<AccountModel> table[] = {
        { "total", &AccountModel::total },
        { "xh_showname", &AccountModel::xh_showname },
        { "xh_username", &AccountModel::xh_username },
    };
    return table;
}
