#pragma once

#include "kernel/models/BaseModel.h"

#include <memory>
#include <span>

// One of the user's sub-accounts in a game, as the selling choosers list it: identified by
// `xh_username`, shown by `xh_showname`, with its cumulative recharge in yuan.
class AccountModel : public BaseModel {
public:
    static std::shared_ptr<AccountModel> make() { return std::make_shared<AccountModel>(); }
    static std::shared_ptr<AccountModel> modelWithDict(const Fnd::Json& dict) { return makeModel<AccountModel>(dict); }
    static std::span<const ModelProperty<AccountModel>> properties();

    double total { 0 };
    Fnd::Str xh_showname;
    Fnd::Str xh_username;
};
